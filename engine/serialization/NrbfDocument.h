#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The object-graph model of an MS-NRBF ("binary formatter") stream: what
// NrbfReader produces and NrbfWriter consumes.

namespace engine {

// RecordTypeEnumeration: the first byte of every record.
enum class NrbfRecordType : std::uint8_t {
  SerializedStreamHeader = 0,
  ClassWithId = 1,
  SystemClassWithMembers = 2,
  ClassWithMembers = 3,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  BinaryArray = 7,
  MemberPrimitiveTyped = 8,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleObject = 16,
  ArraySingleString = 17,
};

// BinaryTypeEnumeration: how a member (or array element) is typed.
enum class NrbfBinaryType : std::uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

// PrimitiveTypeEnumeration. `None` marks "not a primitive" in this model.
enum class NrbfPrimitiveType : std::uint8_t {
  None = 0,
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
  Null = 17,
  String = 18,
};

// The declared type of a member or of an array's elements.
struct NrbfMemberType {
  NrbfBinaryType binaryType = NrbfBinaryType::Object;
  NrbfPrimitiveType primitiveType = NrbfPrimitiveType::None;  // Primitive and PrimitiveArray
  std::string className;                                      // SystemClass and Class
  std::string libraryName;                                    // Class only

  static NrbfMemberType Primitive(NrbfPrimitiveType type);
  static NrbfMemberType SystemClass(std::string className);
  static NrbfMemberType Class(std::string className, std::string libraryName);
  static NrbfMemberType Object();
  static NrbfMemberType String();
  // Any binary type that needs no class name (the array kinds, Object, String).
  static NrbfMemberType Of(NrbfBinaryType binaryType, NrbfPrimitiveType primitiveType = NrbfPrimitiveType::None);

  bool operator==(const NrbfMemberType&) const = default;
};

struct NrbfObject;

// A member value or array element: null, a primitive, or an object of the
// graph (a class instance, an array or a string).
struct NrbfValue {
  enum class Kind : std::uint8_t { Null, Primitive, Object };

  Kind kind = Kind::Null;
  NrbfPrimitiveType primitiveType = NrbfPrimitiveType::None;
  // Booleans (0 or 1), every integer type, TimeSpan and DateTime (raw 64-bit
  // value); unsigned 64-bit values keep their bit pattern.
  std::int64_t integer = 0;
  double real = 0.0;           // Single and Double
  std::string text;            // Char (its UTF-8 bytes) and Decimal (its text)
  NrbfObject* object = nullptr;  // owned by the document

  static NrbfValue Null();
  static NrbfValue Int32(std::int32_t value);
  static NrbfValue Integer(NrbfPrimitiveType type, std::int64_t value);
  static NrbfValue Real(NrbfPrimitiveType type, double value);
  static NrbfValue Text(NrbfPrimitiveType type, std::string value);
  static NrbfValue Of(NrbfObject* object);

  bool isNull() const { return kind == Kind::Null; }
  bool isPrimitive() const { return kind == Kind::Primitive; }
  bool isObject() const { return kind == Kind::Object && object != nullptr; }
};

struct NrbfMember {
  std::string name;
  NrbfMemberType type;
  NrbfValue value;
};

struct NrbfObject {
  enum class Kind : std::uint8_t { Class, Array, String };

  Kind kind = Kind::Class;
  // The id the stream gave it. The writer numbers objects itself.
  std::int32_t id = 0;
  // Where its record starts in the stream it was read from (0 when built).
  std::size_t offset = 0;

  // Class: its name, its library (empty for a system class, which lives in
  // the runtime's core library) and its members in stream order. A value
  // type (a struct or a boxed enum) is written inline where it is used; any
  // other class is written once and referenced.
  std::string className;
  std::string libraryName;
  bool isValueType = false;
  std::vector<NrbfMember> members;

  // Array: one dimension, lower bound 0.
  NrbfMemberType elementType;
  std::vector<NrbfValue> elements;

  // String.
  std::string text;

  // The first member of that name, or null.
  const NrbfMember* FindMember(std::string_view memberName) const;
  NrbfMember* FindMember(std::string_view memberName);
  NrbfMember& AddMember(std::string memberName, NrbfMemberType memberType, NrbfValue memberValue);
};

// One stream: every object it holds and its root.
class NrbfDocument {
 public:
  NrbfDocument() = default;
  NrbfDocument(NrbfDocument&&) = default;
  NrbfDocument& operator=(NrbfDocument&&) = default;
  NrbfDocument(const NrbfDocument&) = delete;
  NrbfDocument& operator=(const NrbfDocument&) = delete;

  NrbfObject& AddClass(std::string className, std::string libraryName, bool isValueType = false);
  NrbfObject& AddArray(NrbfMemberType elementType);
  NrbfObject& AddString(std::string text);
  NrbfObject& Add(std::unique_ptr<NrbfObject> object);

  // The first object added becomes the root unless it is set otherwise.
  NrbfObject* root = nullptr;
  // In the order they were added (for a read document: stream order).
  std::vector<std::unique_ptr<NrbfObject>> objects;
};

}  // namespace engine
