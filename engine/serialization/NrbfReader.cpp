/*
 * Decodes a binary object-graph stream into an NrbfDocument, or into an error message with a byte
 * offset. One forward pass reads the header and then records until the end marker, recursing when
 * a value position holds an inline object. References are queued during the pass and linked
 * afterwards, since they may name objects that come later. Class layouts and library names are
 * remembered by id, so their records must precede their users. Counts and lengths from the stream
 * are checked before they size an allocation, and a failure at any depth is thrown and caught at
 * the single entry point.
 */
#include "engine/serialization/NrbfReader.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace engine {

namespace {

// Thrown by Parser::Fail and caught in NrbfReader::Read, so the methods in between need no error
// returns.
struct ReadError {
  std::string what;
  std::size_t offset = 0;
};

// The member names and types a class record carries, kept for the
// ClassWithId records that reuse them.
struct ClassMetadata {
  std::string className;
  std::string libraryName;
  // Runs parallel to memberTypes: both have the same length and are matched by index.
  std::vector<std::string> memberNames;
  std::vector<NrbfMemberType> memberTypes;
  // What one object of the class costs in the document (its members and the
  // copies of the names), counted once.
  std::size_t modelBytes = 0;
};

// Counts only the name characters; the fixed size of the type is already part of
// sizeof(NrbfMember) or sizeof(NrbfObject), which are charged separately.
std::size_t TypeBytes(const NrbfMemberType& type) { return type.className.size() + type.libraryName.size(); }

// A MemberReference waiting for the end of the stream, where every id is known.
struct PendingReference {
  // The slot is kept as owner plus index, not as an address, because an array's element vector can
  // reallocate after the reference is queued. The owner stays put, being a separate heap object
  // held by the document.
  NrbfObject* owner = nullptr;
  bool isElement = false;
  std::size_t index = 0;
  std::int32_t id = 0;
  std::size_t offset = 0;
};

// What a value position held: a value, or (inside arrays only) a run of nulls.
struct ValueRecord {
  // One outcome applies at a time: a nullRun above 0, a non-zero referenceId, or else this value,
  // whose default is null. Callers test them in that order.
  NrbfValue value;
  std::size_t nullRun = 0;
  std::int32_t referenceId = 0;  // non-zero: a MemberReference to resolve later
  std::size_t referenceOffset = 0;
};

// Holds the cursor and the lookup tables for one stream. Parse moves the document out, so an
// instance serves for a single call.
class Parser {
 public:
  // The memory budget grows linearly with the input, which ties the size of the graph to the size
  // of the stream.
  explicit Parser(std::span<const std::uint8_t> bytes)
      : _bytes(bytes), _modelBudget(NrbfReader::baseModelBytes + NrbfReader::modelBytesPerInputByte * bytes.size()) {}

  // Bytes after MessageEnd are not read. References are resolved only then, because a finished id
  // table is needed to tell a forward reference from a dangling one.
  NrbfDocument Parse() {
    ReadHeader();
    for (;;) {
      const std::size_t recordOffset = _pos;
      const auto type = static_cast<NrbfRecordType>(ReadByte("record type"));
      if (type == NrbfRecordType::MessageEnd) break;
      if (type == NrbfRecordType::BinaryLibrary) {
        ReadLibrary();
        continue;
      }
      // Nulls, references and typed primitives belong in value positions, so at this level they
      // fail, as does a second header.
      if (!IsObjectRecord(type)) Fail("unexpected record type " + RecordName(type) + " at top level", recordOffset);
      // Depth 0 marks an object that stands on its own; ReadClassValues leaves isValueType false
      // for it.
      ReadObjectRecord(type, recordOffset, 0);
    }
    ResolveReferences();
    auto rootIt = _objectsById.find(_rootId);
    if (rootIt == _objectsById.end()) Fail("root object id " + std::to_string(_rootId) + " is missing", _rootIdOffset);
    // Replaces the default root chosen by NrbfDocument::Add, the first object, with the one the
    // header names.
    _document.root = rootIt->second;
    // A data member is not moved implicitly on return, and NrbfDocument cannot be copied. The
    // objects keep their heap addresses, so the root and the links between objects survive the
    // move.
    return std::move(_document);
  }

 private:
  [[noreturn]] void Fail(std::string what, std::size_t offset) const { throw ReadError{std::move(what), offset}; }

  std::size_t remaining() const { return _bytes.size() - _pos; }

  // Compares with what is left instead of adding count to _pos, so a large count cannot overflow a
  // sum.
  void Need(std::size_t count, const char* what) const {
    if (count > remaining()) {
      Fail(std::string("truncated ") + what + " (needs " + std::to_string(count) + " bytes, " +
               std::to_string(remaining()) + " left)",
           _pos);
    }
  }

  std::uint8_t ReadByte(const char* what) {
    Need(1, what);
    return _bytes[_pos++];
  }

  // Copies with memcpy because a value may start at an unaligned address, so T must be trivially
  // copyable.
  template <class T>
  T ReadRaw(const char* what) {
    Need(sizeof(T), what);
    T value;
    std::memcpy(&value, _bytes.data() + _pos, sizeof(T));  // the stream and our targets are little-endian
    _pos += sizeof(T);
    return value;
  }

  std::int32_t ReadInt32(const char* what) { return ReadRaw<std::int32_t>(what); }

  // A LengthPrefixedString: a 7-bit varint byte count (at most 5 bytes), then UTF-8.
  std::string ReadString(const char* what) {
    // Each prefix byte gives seven bits, lowest group first, and its top bit says that another
    // follows. For the bytes AC 02, 0x2C gives 44 and 2 << 7 gives 256, so the length is 300.
    const std::size_t start = _pos;
    std::uint64_t length = 0;
    for (int shift = 0;; shift += 7) {
      // Shifts 0, 7, 14, 21 and 28 cover five bytes; a sixth would come with shift 35 and fails
      // before it is read.
      if (shift > 28) Fail(std::string("string length prefix of ") + what + " is longer than 5 bytes", start);
      const std::uint8_t part = ReadByte(what);
      length |= static_cast<std::uint64_t>(part & 0x7F) << shift;
      if ((part & 0x80) == 0) break;
    }
    // Five groups can hold 35 bits, so the length is gathered in 64 bits and then held to the
    // signed 32-bit maximum.
    if (length > 0x7FFFFFFF) Fail(std::string("string length of ") + what + " is out of range", start);
    if (length > remaining()) {
      Fail(std::string("string length ") + std::to_string(length) + " of " + what + " exceeds the " +
               std::to_string(remaining()) + " bytes left",
           start);
    }
    std::string text(reinterpret_cast<const char*>(_bytes.data() + _pos), static_cast<std::size_t>(length));
    _pos += static_cast<std::size_t>(length);
    return text;
  }

  // A count that must not be negative, must stay under `cap`, and whose items
  // need at least `minBytesEach` bytes of what is left.
  std::size_t ReadCount(const char* what, std::int32_t cap, std::size_t minBytesEach) {
    // Remembered so that a failure points at the count itself and not at the bytes after it.
    const std::size_t start = _pos;
    const std::int32_t count = ReadInt32(what);
    if (count < 0) Fail(std::string("negative ") + what + " " + std::to_string(count), start);
    if (count > cap) Fail(std::string(what) + " " + std::to_string(count) + " exceeds the limit " + std::to_string(cap), start);
    const auto result = static_cast<std::size_t>(count);
    // Dividing the bytes left avoids an overflowing product. With 10 bytes left and 4 per item, 10
    // / 4 is 2, so a count of 3 fails.
    if (minBytesEach > 0 && result > remaining() / minBytesEach) {
      Fail(std::string(what) + " " + std::to_string(count) + " does not fit in the " + std::to_string(remaining()) +
               " bytes left",
           start);
    }
    return result;
  }

  // The root id is kept with its offset because Parse can look it up only after the whole stream
  // is read. The header id is read just to move past it.
  void ReadHeader() {
    const auto type = static_cast<NrbfRecordType>(ReadByte("header"));
    if (type != NrbfRecordType::SerializedStreamHeader) Fail("stream does not start with a header record", 0);
    _rootIdOffset = _pos;
    _rootId = ReadInt32("header root id");
    ReadInt32("header id");
    const std::size_t versionOffset = _pos;
    const std::int32_t major = ReadInt32("header major version");
    const std::int32_t minor = ReadInt32("header minor version");
    if (major != 1 || minor != 0) {
      Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor), versionOffset);
    }
  }

  void ReadLibrary() {
    const std::size_t idOffset = _pos;
    const std::int32_t id = ReadInt32("library id");
    std::string name = ReadString("library name");
    // emplace leaves an existing entry alone and returns false, so a repeated id is an error and
    // not a silent replacement.
    if (!_libraries.emplace(id, std::move(name)).second) Fail("duplicate library id " + std::to_string(id), idOffset);
  }

  // The lookup happens as soon as a class or type names its library, so the library record has to
  // come earlier in the stream.
  const std::string& LibraryName(std::int32_t id, std::size_t offset) const {
    auto it = _libraries.find(id);
    if (it == _libraries.end()) Fail("unknown library id " + std::to_string(id), offset);
    return it->second;
  }

  // Keep in step with the switch in ReadObjectBody: a type accepted here without a case there ends
  // in that method's failure.
  static bool IsObjectRecord(NrbfRecordType type) {
    switch (type) {
      case NrbfRecordType::ClassWithId:
      case NrbfRecordType::SystemClassWithMembers:
      case NrbfRecordType::ClassWithMembers:
      case NrbfRecordType::SystemClassWithMembersAndTypes:
      case NrbfRecordType::ClassWithMembersAndTypes:
      case NrbfRecordType::BinaryObjectString:
      case NrbfRecordType::BinaryArray:
      case NrbfRecordType::ArraySinglePrimitive:
      case NrbfRecordType::ArraySingleObject:
      case NrbfRecordType::ArraySingleString:
        return true;
      default:
        return false;
    }
  }

  // Gives the number, which also works for a byte outside the enumeration.
  static std::string RecordName(NrbfRecordType type) {
    return std::to_string(static_cast<int>(type));
  }

  // Strings, arrays and class instances all enter the document here. Refusing id 0 lets
  // ValueRecord use 0 for "no reference". The returned reference stays valid because the document
  // holds its objects by pointer.
  NrbfObject& Register(std::unique_ptr<NrbfObject> object, std::int32_t id, std::size_t idOffset) {
    if (id == 0) Fail("object id 0", idOffset);
    Spend(sizeof(NrbfObject) + object->text.size(), idOffset);
    object->id = id;
    NrbfObject& added = _document.Add(std::move(object));
    // The object is already in the document when a duplicate shows up; the exception then discards
    // the whole document.
    if (!_objectsById.emplace(id, &added).second) Fail("duplicate object id " + std::to_string(id), idOffset);
    return added;
  }

  // Counts `bytes` of the document against its budget.
  void Spend(std::size_t bytes, std::size_t offset) {
    // Testing before subtracting keeps the unsigned budget from wrapping below zero.
    if (bytes > _modelBudget) {
      Fail("the stream describes more objects than its " + std::to_string(_bytes.size()) + " bytes allow", offset);
    }
    _modelBudget -= bytes;
  }

  NrbfObject& ReadObjectRecord(NrbfRecordType type, std::size_t recordOffset, int depth) {
    // Inline objects come back here through ReadValueRecord with depth one higher, so this bound
    // also limits native stack use. A depth equal to maxDepth is still accepted.
    if (depth > NrbfReader::maxDepth) Fail("objects nested too deeply", recordOffset);
    NrbfObject& object = ReadObjectBody(type, recordOffset, depth);
    // This is the position of the record type byte, one before the place where the body starts.
    object.offset = recordOffset;
    return object;
  }

  NrbfObject& ReadObjectBody(NrbfRecordType type, std::size_t recordOffset, int depth) {
    switch (type) {
      case NrbfRecordType::ClassWithId:
        return ReadClassWithId(depth);
      case NrbfRecordType::SystemClassWithMembers:
        return ReadClass(false, false, depth);
      case NrbfRecordType::ClassWithMembers:
        return ReadClass(true, false, depth);
      case NrbfRecordType::SystemClassWithMembersAndTypes:
        return ReadClass(false, true, depth);
      case NrbfRecordType::ClassWithMembersAndTypes:
        return ReadClass(true, true, depth);
      case NrbfRecordType::BinaryObjectString: {
        const std::size_t idOffset = _pos;
        const std::int32_t id = ReadInt32("string id");
        auto object = std::make_unique<NrbfObject>();
        object->kind = NrbfObject::Kind::String;
        object->text = ReadString("string value");
        // The text is filled in first so that Register charges its size to the budget.
        return Register(std::move(object), id, idOffset);
      }
      case NrbfRecordType::BinaryArray:
        return ReadBinaryArray(depth);
      case NrbfRecordType::ArraySinglePrimitive:
      case NrbfRecordType::ArraySingleObject:
      case NrbfRecordType::ArraySingleString:
        return ReadSimpleArray(type, depth);
      default:
        Fail("record type " + RecordName(type) + " is not an object", recordOffset);
    }
  }

  // Reads what follows a binary type byte for the kinds that need more. The offset is passed in
  // because, for class members, that byte can lie well before _pos.
  NrbfMemberType ReadAdditionalInfo(NrbfBinaryType binaryType, std::size_t offset) {
    NrbfMemberType type;
    type.binaryType = binaryType;
    switch (binaryType) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray:
        type.primitiveType = ReadPrimitiveType();
        break;
      case NrbfBinaryType::SystemClass:
        type.className = ReadString("system class name");
        break;
      case NrbfBinaryType::Class: {
        type.className = ReadString("class name");
        const std::size_t libraryOffset = _pos;
        type.libraryName = LibraryName(ReadInt32("class library id"), libraryOffset);
        break;
      }
      case NrbfBinaryType::String:
      case NrbfBinaryType::Object:
      case NrbfBinaryType::ObjectArray:
      case NrbfBinaryType::StringArray:
        break;
      default:
        Fail("invalid binary type " + std::to_string(static_cast<int>(binaryType)), offset);
    }
    return type;
  }

  NrbfPrimitiveType ReadPrimitiveType() {
    const std::size_t offset = _pos;
    // The enum's underlying type can hold any byte, so the switch does the validation. None, Null
    // and String fail, as do undefined numbers such as 4.
    const auto type = static_cast<NrbfPrimitiveType>(ReadByte("primitive type"));
    switch (type) {
      case NrbfPrimitiveType::Boolean:
      case NrbfPrimitiveType::Byte:
      case NrbfPrimitiveType::Char:
      case NrbfPrimitiveType::Decimal:
      case NrbfPrimitiveType::Double:
      case NrbfPrimitiveType::Int16:
      case NrbfPrimitiveType::Int32:
      case NrbfPrimitiveType::Int64:
      case NrbfPrimitiveType::SByte:
      case NrbfPrimitiveType::Single:
      case NrbfPrimitiveType::TimeSpan:
      case NrbfPrimitiveType::DateTime:
      case NrbfPrimitiveType::UInt16:
      case NrbfPrimitiveType::UInt32:
      case NrbfPrimitiveType::UInt64:
        return type;
      default:
        Fail("invalid primitive type " + std::to_string(static_cast<int>(type)), offset);
    }
  }

  NrbfValue ReadPrimitive(NrbfPrimitiveType type) {
    switch (type) {
      case NrbfPrimitiveType::Boolean:
        // Any non-zero byte becomes 1, which keeps to the model's 0 or 1.
        return NrbfValue::Integer(type, ReadByte("boolean") != 0 ? 1 : 0);
      case NrbfPrimitiveType::Byte:
        return NrbfValue::Integer(type, ReadByte("byte"));
      case NrbfPrimitiveType::SByte:
        return NrbfValue::Integer(type, ReadRaw<std::int8_t>("sbyte"));
      case NrbfPrimitiveType::Int16:
        return NrbfValue::Integer(type, ReadRaw<std::int16_t>("int16"));
      case NrbfPrimitiveType::UInt16:
        return NrbfValue::Integer(type, ReadRaw<std::uint16_t>("uint16"));
      case NrbfPrimitiveType::Int32:
        return NrbfValue::Integer(type, ReadRaw<std::int32_t>("int32"));
      case NrbfPrimitiveType::UInt32:
        return NrbfValue::Integer(type, ReadRaw<std::uint32_t>("uint32"));
      case NrbfPrimitiveType::Int64:
      case NrbfPrimitiveType::TimeSpan:
      case NrbfPrimitiveType::DateTime:
        return NrbfValue::Integer(type, ReadRaw<std::int64_t>("int64"));
      case NrbfPrimitiveType::UInt64:
        // The conversion keeps the bits: 0xFFFFFFFFFFFFFFFF is stored as -1, and a cast back to
        // uint64_t restores it.
        return NrbfValue::Integer(type, static_cast<std::int64_t>(ReadRaw<std::uint64_t>("uint64")));
      case NrbfPrimitiveType::Single:
        return NrbfValue::Real(type, ReadRaw<float>("single"));
      case NrbfPrimitiveType::Double:
        return NrbfValue::Real(type, ReadRaw<double>("double"));
      case NrbfPrimitiveType::Decimal:
        return NrbfValue::Text(type, ReadString("decimal"));
      case NrbfPrimitiveType::Char: {
        const std::size_t offset = _pos;
        // The lead byte gives the length of the sequence: 0x41 means one byte, 0xC3 two, 0xE2
        // three and 0xF0 four. Leads from 0x80 to 0xC1 cannot start a sequence and fail.
        const std::uint8_t lead = ReadByte("char");
        std::size_t length = 1;
        if (lead >= 0xF0 && lead <= 0xF4) length = 4;
        else if (lead >= 0xE0) length = 3;
        else if (lead >= 0xC2) length = 2;
        else if (lead >= 0x80) Fail("invalid UTF-8 char", offset);
        // Leads from 0xF5 up took the three-byte branch above, so they are turned away here.
        if (lead > 0xF4) Fail("invalid UTF-8 char", offset);
        Need(length - 1, "char");
        std::string text(reinterpret_cast<const char*>(_bytes.data() + offset), length);
        _pos = offset + length;
        return NrbfValue::Text(type, std::move(text));
      }
      default:
        Fail("invalid primitive type " + std::to_string(static_cast<int>(type)), _pos);
    }
  }

  // Members and values of a class record, after its id and name.
  NrbfObject& ReadClass(bool hasLibrary, bool hasTypes, int depth) {
    // The stream order is id, class name, member count, names, type information if hasTypes,
    // library id if hasLibrary, then the values. The layout is stored under the object's own id,
    // which is what ClassWithId records name as their metadata id.
    const std::size_t idOffset = _pos;
    const std::int32_t id = ReadInt32("object id");
    ClassMetadata metadata;
    metadata.className = ReadString("class name");
    // A name takes at least one byte, its length prefix, so a count above the bytes left fails
    // before anything is reserved.
    const std::size_t count = ReadCount("member count", NrbfReader::maxMemberCount, 1);
    metadata.memberNames.reserve(count);
    for (std::size_t i = 0; i < count; ++i) metadata.memberNames.push_back(ReadString("member name"));
    // Without type information the entries keep the default Object type, so ReadClassValues
    // expects a full record for each value.
    metadata.memberTypes.resize(count);
    if (hasTypes) {
      const std::size_t typesOffset = _pos;
      // The type bytes of all members come first, then their additional info in the same order.
      // Skipping the block puts _pos on the first info while the loop picks the types by index.
      // With 3 members and types at offsets 50 to 52, the info starts at 53.
      Need(count, "binary types");
      _pos += count;
      for (std::size_t i = 0; i < count; ++i) {
        const auto binaryType = static_cast<NrbfBinaryType>(_bytes[typesOffset + i]);
        metadata.memberTypes[i] = ReadAdditionalInfo(binaryType, typesOffset + i);
      }
    }
    if (hasLibrary) {
      const std::size_t libraryOffset = _pos;
      metadata.libraryName = LibraryName(ReadInt32("library id"), libraryOffset);
    }
    metadata.modelBytes = metadata.className.size() + metadata.libraryName.size() + count * sizeof(NrbfMember);
    for (std::size_t i = 0; i < count; ++i) {
      metadata.modelBytes += metadata.memberNames[i].size() + TypeBytes(metadata.memberTypes[i]);
    }
    // Checked before the layout is stored, so that insert_or_assign cannot overwrite the layout of
    // an earlier object, perhaps one whose values are still being read through a reference to it.
    if (_objectsById.contains(id)) Fail("duplicate object id " + std::to_string(id), idOffset);
    // Node-based map: the entry stays where it is while later records add theirs.
    const ClassMetadata& stored = _metadata.insert_or_assign(id, std::move(metadata)).first->second;
    return ReadClassValues(id, idOffset, stored, depth);
  }

  // The layout must already be stored. ReadClass stores it before reading values, so an object
  // nested inside the first instance can reuse it too.
  NrbfObject& ReadClassWithId(int depth) {
    const std::size_t idOffset = _pos;
    const std::int32_t id = ReadInt32("object id");
    const std::size_t metadataOffset = _pos;
    const std::int32_t metadataId = ReadInt32("metadata id");
    auto it = _metadata.find(metadataId);
    if (it == _metadata.end()) Fail("unknown metadata id " + std::to_string(metadataId), metadataOffset);
    return ReadClassValues(id, idOffset, it->second, depth);
  }

  NrbfObject& ReadClassValues(std::int32_t id, std::size_t idOffset, const ClassMetadata& metadata, int depth) {
    auto owned = std::make_unique<NrbfObject>();
    owned->kind = NrbfObject::Kind::Class;
    owned->className = metadata.className;
    owned->libraryName = metadata.libraryName;
    // No flag is read from the record; the position decides. A class found inline in a value
    // position counts as a value type, a top-level one does not.
    owned->isValueType = depth > 0;
    // Charged for each object, because even a short ClassWithId record makes a full copy of the
    // names and types.
    Spend(metadata.modelBytes, idOffset);
    // Registering before the values are read puts the parent ahead of its nested objects in
    // document order and catches a nested record that repeats its id.
    NrbfObject& object = Register(std::move(owned), id, idOffset);
    object.members.resize(metadata.memberNames.size());
    for (std::size_t i = 0; i < object.members.size(); ++i) {
      object.members[i].name = metadata.memberNames[i];
      object.members[i].type = metadata.memberTypes[i];
    }
    for (std::size_t i = 0; i < object.members.size(); ++i) {
      const NrbfMemberType& type = object.members[i].type;
      if (type.binaryType == NrbfBinaryType::Primitive) {
        // Primitive members are stored as bare bytes with no record type in front of them.
        object.members[i].value = ReadPrimitive(type.primitiveType);
        continue;
      }
      const std::size_t valueOffset = _pos;
      ValueRecord record = ReadValueRecord(depth + 1, false);
      if (record.nullRun > 0) Fail("a run of nulls outside an array", valueOffset);
      if (record.referenceId != 0) {
        // The member stays null until ResolveReferences fills it in.
        _pending.push_back(PendingReference{&object, false, i, record.referenceId, record.referenceOffset});
      } else {
        object.members[i].value = std::move(record.value);
      }
    }
    return object;
  }

  // A record in a value position: null, a reference, a primitive, or an
  // inline object, possibly after library records.
  ValueRecord ReadValueRecord(int depth, bool inArray) {
    for (;;) {
      const std::size_t recordOffset = _pos;
      const auto type = static_cast<NrbfRecordType>(ReadByte("value record type"));
      ValueRecord result;
      switch (type) {
        case NrbfRecordType::BinaryLibrary:
          ReadLibrary();
          // A library record is not a value, so the loop goes on to the next record, which may be
          // another library.
          continue;
        case NrbfRecordType::ObjectNull:
          // Inside an array a single null counts as a run of 1, so ReadArrayElements handles both
          // forms in one branch. A member simply gets the default null value.
          if (inArray) result.nullRun = 1;
          return result;
        case NrbfRecordType::ObjectNullMultiple256:
        case NrbfRecordType::ObjectNullMultiple: {
          if (!inArray) Fail("a run of nulls outside an array", recordOffset);
          const std::size_t countOffset = _pos;
          const std::int64_t count = type == NrbfRecordType::ObjectNullMultiple256
                                         ? ReadByte("null count")
                                         : static_cast<std::int64_t>(ReadInt32("null count"));
          // A run of 0 would add no element, and a negative one would turn into a huge size_t in
          // the cast below.
          if (count <= 0) Fail("null run of " + std::to_string(count), countOffset);
          result.nullRun = static_cast<std::size_t>(count);
          return result;
        }
        case NrbfRecordType::MemberReference:
          result.referenceOffset = _pos;
          result.referenceId = ReadInt32("reference id");
          if (result.referenceId == 0) Fail("reference to object id 0", result.referenceOffset);
          return result;
        case NrbfRecordType::MemberPrimitiveTyped:
          // The inner call consumes the type byte first, and the payload follows it.
          result.value = ReadPrimitive(ReadPrimitiveType());
          return result;
        default:
          if (!IsObjectRecord(type)) Fail("unexpected record type " + RecordName(type) + " in a value", recordOffset);
          result.value = NrbfValue::Of(&ReadObjectRecord(type, recordOffset, depth));
          return result;
      }
    }
  }

  NrbfObject& ReadBinaryArray(int depth) {
    const std::size_t idOffset = _pos;
    const std::int32_t id = ReadInt32("array id");
    const std::size_t shapeOffset = _pos;
    const std::uint8_t arrayType = ReadByte("array type");
    if (arrayType != 0) Fail("unsupported array type " + std::to_string(arrayType) + " (only single arrays)", shapeOffset);
    const std::size_t rankOffset = _pos;
    const std::int32_t rank = ReadInt32("array rank");
    if (rank != 1) Fail("unsupported array rank " + std::to_string(rank), rankOffset);
    // The length is judged later, in ReadArrayElements, once the element type is known; its offset
    // is kept for that error message.
    const std::size_t lengthOffset = _pos;
    const std::int32_t length = ReadInt32("array length");
    const std::size_t typeOffset = _pos;
    const auto binaryType = static_cast<NrbfBinaryType>(ReadByte("array element type"));
    NrbfMemberType elementType = ReadAdditionalInfo(binaryType, typeOffset);
    return ReadArrayElements(id, idOffset, length, lengthOffset, std::move(elementType), depth);
  }

  NrbfObject& ReadSimpleArray(NrbfRecordType type, int depth) {
    const std::size_t idOffset = _pos;
    const std::int32_t id = ReadInt32("array id");
    const std::size_t lengthOffset = _pos;
    const std::int32_t length = ReadInt32("array length");
    // ArraySingleObject takes neither branch below and keeps the default Object element type.
    NrbfMemberType elementType;
    if (type == NrbfRecordType::ArraySinglePrimitive) {
      elementType = NrbfMemberType::Primitive(ReadPrimitiveType());
    } else if (type == NrbfRecordType::ArraySingleString) {
      elementType = NrbfMemberType::String();
    }
    return ReadArrayElements(id, idOffset, length, lengthOffset, std::move(elementType), depth);
  }

  // A lower bound on the encoded size, used to reject impossible lengths. The default of 1 covers
  // the one-byte types as well as Char and Decimal, which vary in length but take at least one
  // byte.
  static std::size_t MinPrimitiveSize(NrbfPrimitiveType type) {
    switch (type) {
      case NrbfPrimitiveType::Int16:
      case NrbfPrimitiveType::UInt16:
        return 2;
      case NrbfPrimitiveType::Int32:
      case NrbfPrimitiveType::UInt32:
      case NrbfPrimitiveType::Single:
        return 4;
      case NrbfPrimitiveType::Int64:
      case NrbfPrimitiveType::UInt64:
      case NrbfPrimitiveType::Double:
      case NrbfPrimitiveType::TimeSpan:
      case NrbfPrimitiveType::DateTime:
        return 8;
      default:
        return 1;
    }
  }

  NrbfObject& ReadArrayElements(std::int32_t id, std::size_t idOffset, std::int32_t length, std::size_t lengthOffset,
                                NrbfMemberType elementType, int depth) {
    if (length < 0) Fail("negative array length " + std::to_string(length), lengthOffset);
    if (length > NrbfReader::maxArrayLength) {
      Fail("array length " + std::to_string(length) + " exceeds the limit " + std::to_string(NrbfReader::maxArrayLength),
           lengthOffset);
    }
    const auto count = static_cast<std::size_t>(length);
    const bool primitive = elementType.binaryType == NrbfBinaryType::Primitive;
    // Ten Int32 elements with 36 bytes left fail, since 36 / 4 is 9. Other element types skip this
    // test because one short null run can stand for many elements.
    if (primitive && count > remaining() / MinPrimitiveSize(elementType.primitiveType)) {
      Fail("array length " + std::to_string(length) + " does not fit in the " + std::to_string(remaining()) +
               " bytes left",
           lengthOffset);
    }
    // The whole length is charged before any element is allocated: a five-byte ObjectNullMultiple
    // record could otherwise fill a million elements at no cost.
    Spend(count * sizeof(NrbfValue) + TypeBytes(elementType), lengthOffset);

    auto owned = std::make_unique<NrbfObject>();
    owned->kind = NrbfObject::Kind::Array;
    owned->elementType = elementType;
    NrbfObject& array = Register(std::move(owned), id, idOffset);
    // Reserve only what the remaining bytes could hold; runs of nulls grow it.
    array.elements.reserve(std::min(count, remaining()));
    while (array.elements.size() < count) {
      if (primitive) {
        array.elements.push_back(ReadPrimitive(elementType.primitiveType));
        continue;
      }
      const std::size_t valueOffset = _pos;
      ValueRecord record = ReadValueRecord(depth + 1, true);
      if (record.nullRun > 0) {
        // The loop condition keeps this difference above zero, so it cannot wrap. With a length of
        // 5 and 3 elements present, a run of 3 exceeds the 2 free places and fails.
        if (record.nullRun > count - array.elements.size()) Fail("null run overruns the array", valueOffset);
        array.elements.resize(array.elements.size() + record.nullRun);
      } else if (record.referenceId != 0) {
        // The current size is the index of the null placeholder appended just below, which also
        // keeps later elements at their right positions.
        _pending.push_back(
            PendingReference{&array, true, array.elements.size(), record.referenceId, record.referenceOffset});
        array.elements.emplace_back();
      } else {
        array.elements.push_back(std::move(record.value));
      }
    }
    return array;
  }

  // Runs once, after the last record, so forward references and cycles link like any others. Only
  // pointers are stored; the document keeps ownership.
  void ResolveReferences() {
    for (const PendingReference& pending : _pending) {
      auto it = _objectsById.find(pending.id);
      if (it == _objectsById.end()) Fail("dangling reference to object id " + std::to_string(pending.id), pending.offset);
      NrbfValue value = NrbfValue::Of(it->second);
      if (pending.isElement) {
        pending.owner->elements[pending.index] = value;
      } else {
        pending.owner->members[pending.index].value = value;
      }
    }
  }

  // Borrowed from the caller, who must keep the bytes alive during parsing. Strings are copied
  // out, so the document does not point into them.
  std::span<const std::uint8_t> _bytes;
  // Never passes _bytes.size(), because each advance follows a check; remaining() relies on this
  // to avoid wrapping.
  std::size_t _pos = 0;
  std::int32_t _rootId = 0;
  std::size_t _rootIdOffset = 0;
  // What is left of the budget; Spend lowers it and nothing gives it back.
  std::size_t _modelBudget;
  NrbfDocument _document;
  // Borrowed pointers to objects that _document owns.
  std::unordered_map<std::int32_t, NrbfObject*> _objectsById;
  std::unordered_map<std::int32_t, std::string> _libraries;
  // Keyed by the id of the object whose record carried the layout.
  std::unordered_map<std::int32_t, ClassMetadata> _metadata;
  std::vector<PendingReference> _pending;
};

}  // namespace

// The document is assigned only when Parse returns, so after an error it keeps its default state.
// A message reads, for example, "truncated int32 (needs 4 bytes, 2 left) at offset 17".
NrbfReadResult NrbfReader::Read(std::span<const std::uint8_t> bytes) {
  NrbfReadResult result;
  try {
    result.document = Parser(bytes).Parse();
  } catch (const ReadError& error) {
    result.error = error.what + " at offset " + std::to_string(error.offset);
    result.errorOffset = error.offset;
  } catch (const std::bad_alloc&) {
    // Unwinding has already destroyed the parser and its position, so the message names offset 0.
    result.error = "out of memory while reading at offset 0";
  }
  return result;
}

}  // namespace engine
