#include "engine/serialization/StrictJson.h"

#include <set>
#include <utility>
#include <vector>

namespace engine {

namespace {

using nlohmann::json;

// Builds the document from the parser's events, keeping the path of the value
// being read so a fault can name its field.
class DocumentBuilder : public json::json_sax_t {
 public:
  explicit DocumentBuilder(std::size_t maxDepth) : _maxDepth(maxDepth) {}

  json document;
  std::string error;

  bool null() override { return Put(nullptr) != nullptr; }
  bool boolean(bool value) override { return Put(value) != nullptr; }
  bool number_integer(number_integer_t value) override { return Put(value) != nullptr; }
  bool number_unsigned(number_unsigned_t value) override { return Put(value) != nullptr; }
  bool number_float(number_float_t value, const string_t& /*text*/) override { return Put(value) != nullptr; }
  bool string(string_t& value) override { return Put(std::move(value)) != nullptr; }
  // JSON text holds no binary values; only the binary formats send them.
  bool binary(binary_t& /*value*/) override {
    error = "not valid JSON (a binary value)";
    return false;
  }

  bool start_object(std::size_t /*elements*/) override { return Open(json::object()); }
  bool start_array(std::size_t /*elements*/) override { return Open(json::array()); }
  bool end_object() override { return Close(); }
  bool end_array() override { return Close(); }

  bool key(string_t& name) override {
    Container& object = _open.back();
    object.key = name;
    if (!object.keys.insert(name).second) {
      error = "field \"" + Path() + "\": the key is listed twice";
      return false;
    }
    return true;
  }

  bool parse_error(std::size_t /*position*/, const std::string& lastToken,
                   const nlohmann::detail::exception& fault) override {
    if (dynamic_cast<const json::out_of_range*>(&fault) != nullptr) {
      const std::string field = Path();
      error = (field.empty() ? "" : "field \"" + field + "\": ") + "the number " + lastToken + " is out of range";
    } else {
      error = std::string("not valid JSON (") + fault.what() + ")";
    }
    return false;
  }

 private:
  // An object or array being filled, and where its next value goes.
  struct Container {
    json* value = nullptr;
    std::string key;             // objects: the key of the value being read
    std::set<std::string> keys;  // objects: every key seen so far
  };

  // Adds `value` where the parser stands and returns it.
  json* Put(json value) {
    if (_open.empty()) {
      document = std::move(value);
      return &document;
    }
    Container& parent = _open.back();
    if (parent.value->is_object()) return &((*parent.value)[parent.key] = std::move(value));
    parent.value->push_back(std::move(value));
    return &parent.value->back();
  }

  bool Open(json empty) {
    if (_open.size() >= _maxDepth) {
      const std::string field = Path();
      error = (field.empty() ? "" : "field \"" + field + "\": ") + "nested deeper than " +
              std::to_string(_maxDepth) + " levels";
      return false;
    }
    json* added = Put(std::move(empty));
    _open.push_back(Container{added, {}, {}});
    return true;
  }

  bool Close() {
    _open.pop_back();
    return true;
  }

  // "metas[2].name": the field of the value being read. An array's open
  // element is its last; a value about to be added goes at its end.
  std::string Path() const {
    std::string path;
    for (std::size_t i = 0; i < _open.size(); ++i) {
      const Container& container = _open[i];
      if (container.value->is_object()) {
        if (!path.empty()) path += ".";
        path += container.key;
      } else {
        const std::size_t size = container.value->size();
        const std::size_t index = i + 1 < _open.size() ? size - 1 : size;
        path.append("[").append(std::to_string(index)).append("]");
      }
    }
    return path;
  }

  // Parents outlive their children here, and a child is only added to the
  // innermost one, so these pointers stay valid.
  std::vector<Container> _open;
  std::size_t _maxDepth;
};

}  // namespace

StrictJson StrictJson::Parse(std::string_view text, std::size_t maxDepth) {
  DocumentBuilder builder(maxDepth);
  StrictJson parsed;
  try {
    if (json::sax_parse(text, &builder)) {
      parsed.value = std::move(builder.document);
      return parsed;
    }
    parsed.error = builder.error;
  } catch (const json::exception& fault) {
    parsed.error = std::string("not valid JSON (") + fault.what() + ")";
  }
  if (parsed.error.empty()) parsed.error = "not valid JSON";
  return parsed;
}

}  // namespace engine
