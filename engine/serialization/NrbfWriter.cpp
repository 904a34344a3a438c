#include "engine/serialization/NrbfWriter.h"

#include <cstring>
#include <deque>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine {

namespace {

class Emitter {
 public:
  std::vector<std::uint8_t> Run(const NrbfObject& root) {
    _objectIds[&root] = NextId();
    WriteByte(NrbfRecordType::SerializedStreamHeader);
    WriteInt32(1);   // root id
    WriteInt32(-1);  // header id
    WriteInt32(1);   // major version
    WriteInt32(0);   // minor version
    _queue.push_back(&root);
    while (!_queue.empty()) {
      const NrbfObject* next = _queue.front();
      _queue.pop_front();
      WriteObject(*next, _objectIds.at(next), 0);
    }
    WriteByte(NrbfRecordType::MessageEnd);
    return std::move(_out);
  }

 private:
  std::int32_t NextId() { return _counter++; }

  void WriteByte(std::uint8_t value) { _out.push_back(value); }
  void WriteByte(NrbfRecordType type) { WriteByte(static_cast<std::uint8_t>(type)); }

  template <class T>
  void WriteRaw(T value) {
    std::uint8_t bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));  // little-endian targets only
    _out.insert(_out.end(), bytes, bytes + sizeof(T));
  }

  void WriteInt32(std::int32_t value) { WriteRaw(value); }

  void WriteString(const std::string& text) {
    auto length = static_cast<std::uint32_t>(text.size());
    do {
      std::uint8_t part = length & 0x7F;
      length >>= 7;
      if (length != 0) part |= 0x80;
      WriteByte(part);
    } while (length != 0);
    _out.insert(_out.end(), text.begin(), text.end());
  }

  std::int32_t LibraryId(const std::string& name) {
    auto it = _libraryIds.find(name);
    if (it != _libraryIds.end()) return it->second;
    const std::int32_t id = NextId();
    _libraryIds.emplace(name, id);
    WriteByte(NrbfRecordType::BinaryLibrary);
    WriteInt32(id);
    WriteString(name);
    return id;
  }

  // Libraries a record names must be written before the record itself.
  void WriteLibrariesFor(const NrbfObject& object) {
    if (object.kind == NrbfObject::Kind::Class) {
      if (!object.libraryName.empty()) LibraryId(object.libraryName);
      for (const NrbfMember& member : object.members) {
        if (member.type.binaryType == NrbfBinaryType::Class) LibraryId(member.type.libraryName);
      }
    } else if (object.kind == NrbfObject::Kind::Array && object.elementType.binaryType == NrbfBinaryType::Class) {
      LibraryId(object.elementType.libraryName);
    }
  }

  void WriteAdditionalInfo(const NrbfMemberType& type) {
    switch (type.binaryType) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray:
        WriteByte(static_cast<std::uint8_t>(type.primitiveType));
        break;
      case NrbfBinaryType::SystemClass:
        WriteString(type.className);
        break;
      case NrbfBinaryType::Class:
        WriteString(type.className);
        WriteInt32(_libraryIds.at(type.libraryName));
        break;
      default:
        break;
    }
  }

  static std::string Signature(const NrbfObject& object) {
    std::string key = object.className + '\n' + object.libraryName;
    for (const NrbfMember& member : object.members) {
      key += '\n' + member.name + '\t' + std::to_string(static_cast<int>(member.type.binaryType)) + '\t' +
             std::to_string(static_cast<int>(member.type.primitiveType)) + '\t' + member.type.className + '\t' +
             member.type.libraryName;
    }
    return key;
  }

  void WriteObject(const NrbfObject& object, std::int32_t id, int depth) {
    WriteLibrariesFor(object);
    switch (object.kind) {
      case NrbfObject::Kind::Class:
        WriteClass(object, id, depth);
        break;
      case NrbfObject::Kind::Array:
        WriteArray(object, id, depth);
        break;
      case NrbfObject::Kind::String:
        WriteByte(NrbfRecordType::BinaryObjectString);
        WriteInt32(id);
        WriteString(object.text);
        break;
    }
  }

  void WriteClass(const NrbfObject& object, std::int32_t id, int depth) {
    const std::string signature = Signature(object);
    auto known = _metadataIds.find(signature);
    if (known != _metadataIds.end()) {
      WriteByte(NrbfRecordType::ClassWithId);
      WriteInt32(id);
      WriteInt32(known->second);
    } else {
      _metadataIds.emplace(signature, id);
      const bool isSystem = object.libraryName.empty();
      WriteByte(isSystem ? NrbfRecordType::SystemClassWithMembersAndTypes : NrbfRecordType::ClassWithMembersAndTypes);
      WriteInt32(id);
      WriteString(object.className);
      WriteInt32(static_cast<std::int32_t>(object.members.size()));
      for (const NrbfMember& member : object.members) WriteString(member.name);
      for (const NrbfMember& member : object.members) WriteByte(static_cast<std::uint8_t>(member.type.binaryType));
      for (const NrbfMember& member : object.members) WriteAdditionalInfo(member.type);
      if (!isSystem) WriteInt32(_libraryIds.at(object.libraryName));
    }
    for (const NrbfMember& member : object.members) {
      if (member.type.binaryType == NrbfBinaryType::Primitive) {
        WritePrimitive(member.type.primitiveType, member.value);
      } else {
        WriteValueRecord(member.value, depth + 1);
      }
    }
  }

  void WriteArray(const NrbfObject& array, std::int32_t id, int depth) {
    const NrbfMemberType& type = array.elementType;
    const auto length = static_cast<std::int32_t>(array.elements.size());
    switch (type.binaryType) {
      case NrbfBinaryType::Primitive:
        WriteByte(NrbfRecordType::ArraySinglePrimitive);
        WriteInt32(id);
        WriteInt32(length);
        WriteByte(static_cast<std::uint8_t>(type.primitiveType));
        for (const NrbfValue& element : array.elements) WritePrimitive(type.primitiveType, element);
        return;
      case NrbfBinaryType::Object:
      case NrbfBinaryType::String:
        WriteByte(type.binaryType == NrbfBinaryType::Object ? NrbfRecordType::ArraySingleObject
                                                            : NrbfRecordType::ArraySingleString);
        WriteInt32(id);
        WriteInt32(length);
        break;
      default:
        WriteByte(NrbfRecordType::BinaryArray);
        WriteInt32(id);
        WriteByte(0);  // single: one dimension, lower bound 0
        WriteInt32(1);
        WriteInt32(length);
        WriteByte(static_cast<std::uint8_t>(type.binaryType));
        WriteAdditionalInfo(type);
        break;
    }
    std::size_t i = 0;
    while (i < array.elements.size()) {
      if (!array.elements[i].isNull()) {
        WriteValueRecord(array.elements[i], depth + 1);
        ++i;
        continue;
      }
      std::size_t run = 1;
      while (i + run < array.elements.size() && array.elements[i + run].isNull()) ++run;
      if (run == 1) {
        WriteByte(NrbfRecordType::ObjectNull);
      } else if (run < 256) {
        WriteByte(NrbfRecordType::ObjectNullMultiple256);
        WriteByte(static_cast<std::uint8_t>(run));
      } else {
        WriteByte(NrbfRecordType::ObjectNullMultiple);
        WriteInt32(static_cast<std::int32_t>(run));
      }
      i += run;
    }
  }

  // A value where a record is expected (a member not typed as a primitive,
  // an element of a non-primitive array).
  void WriteValueRecord(const NrbfValue& value, int depth) {
    if (value.isPrimitive()) {
      WriteByte(NrbfRecordType::MemberPrimitiveTyped);
      WriteByte(static_cast<std::uint8_t>(value.primitiveType));
      WritePrimitive(value.primitiveType, value);
      return;
    }
    if (!value.isObject()) {
      WriteByte(NrbfRecordType::ObjectNull);
      return;
    }
    const NrbfObject& object = *value.object;
    // Anything already written (or queued) is referenced, so a graph that
    // shares one value-type object, or loops through one, stays finite.
    auto it = _objectIds.find(&object);
    if (it != _objectIds.end()) {
      WriteByte(NrbfRecordType::MemberReference);
      WriteInt32(it->second);
      return;
    }
    if (object.kind == NrbfObject::Kind::Class && object.isValueType) {
      if (depth > NrbfWriter::maxDepth) {
        Log::Error("NrbfWriter: value types nested too deeply; wrote null");
        WriteByte(NrbfRecordType::ObjectNull);
        return;
      }
      const std::int32_t id = -NextId();
      _objectIds.emplace(&object, id);
      WriteObject(object, id, depth);
      return;
    }
    const std::int32_t id = NextId();
    _objectIds.emplace(&object, id);
    if (object.kind == NrbfObject::Kind::String) {
      WriteObject(object, id, depth);
      return;
    }
    _queue.push_back(&object);
    WriteByte(NrbfRecordType::MemberReference);
    WriteInt32(id);
  }

  void WritePrimitive(NrbfPrimitiveType type, const NrbfValue& value) {
    switch (type) {
      case NrbfPrimitiveType::Boolean:
        WriteByte(value.integer != 0 ? 1 : 0);
        break;
      case NrbfPrimitiveType::Byte:
      case NrbfPrimitiveType::SByte:
        WriteByte(static_cast<std::uint8_t>(value.integer));
        break;
      case NrbfPrimitiveType::Int16:
      case NrbfPrimitiveType::UInt16:
        WriteRaw(static_cast<std::uint16_t>(value.integer));
        break;
      case NrbfPrimitiveType::Int32:
      case NrbfPrimitiveType::UInt32:
        WriteRaw(static_cast<std::uint32_t>(value.integer));
        break;
      case NrbfPrimitiveType::Int64:
      case NrbfPrimitiveType::UInt64:
      case NrbfPrimitiveType::TimeSpan:
      case NrbfPrimitiveType::DateTime:
        WriteRaw(static_cast<std::uint64_t>(value.integer));
        break;
      case NrbfPrimitiveType::Single:
        WriteRaw(static_cast<float>(value.real));
        break;
      case NrbfPrimitiveType::Double:
        WriteRaw(value.real);
        break;
      case NrbfPrimitiveType::Decimal:
        WriteString(value.text);
        break;
      case NrbfPrimitiveType::Char:
        if (value.text.empty()) {
          WriteByte(0);
        } else {
          _out.insert(_out.end(), value.text.begin(), value.text.end());
        }
        break;
      default:
        Log::Error("NrbfWriter: primitive type " + std::to_string(static_cast<int>(type)) + " cannot be written");
        break;
    }
  }

  std::vector<std::uint8_t> _out;
  std::int32_t _counter = 1;
  std::unordered_map<const NrbfObject*, std::int32_t> _objectIds;
  std::map<std::string, std::int32_t> _libraryIds;
  std::unordered_map<std::string, std::int32_t> _metadataIds;
  std::deque<const NrbfObject*> _queue;
};

}  // namespace

std::vector<std::uint8_t> NrbfWriter::Write(const NrbfDocument& document) {
  if (document.root == nullptr) return {};
  return Emitter().Run(*document.root);
}

}  // namespace engine
