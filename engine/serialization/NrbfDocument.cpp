/*
 * Builds the in-memory object graph of a serialized stream. Small factory functions fill in tagged
 * type descriptions and values, setting the fields their tag uses and leaving the rest at their
 * defaults. The document's typed add methods prepare a heap object and pass it to one shared
 * append, which takes ownership and picks the first root. Values link to objects through raw
 * pointers, so a graph is usable only as long as the document that owns its objects.
 */
#include "engine/serialization/NrbfDocument.h"

#include <utility>

namespace engine {

NrbfMemberType NrbfMemberType::Primitive(NrbfPrimitiveType type) {
  NrbfMemberType result;
  result.binaryType = NrbfBinaryType::Primitive;
  result.primitiveType = type;
  return result;
}

NrbfMemberType NrbfMemberType::SystemClass(std::string className) {
  NrbfMemberType result;
  result.binaryType = NrbfBinaryType::SystemClass;
  result.className = std::move(className);
  return result;
}

NrbfMemberType NrbfMemberType::Class(std::string className, std::string libraryName) {
  NrbfMemberType result;
  result.binaryType = NrbfBinaryType::Class;
  result.className = std::move(className);
  result.libraryName = std::move(libraryName);
  return result;
}

// The defaults already describe an untyped object, so nothing needs to be set.
NrbfMemberType NrbfMemberType::Object() { return NrbfMemberType{}; }

NrbfMemberType NrbfMemberType::String() {
  NrbfMemberType result;
  result.binaryType = NrbfBinaryType::String;
  return result;
}

NrbfMemberType NrbfMemberType::Of(NrbfBinaryType binaryType, NrbfPrimitiveType primitiveType) {
  NrbfMemberType result;
  result.binaryType = binaryType;
  result.primitiveType = primitiveType;
  return result;
}

NrbfValue NrbfValue::Null() { return NrbfValue{}; }

NrbfValue NrbfValue::Int32(std::int32_t value) { return Integer(NrbfPrimitiveType::Int32, value); }

// The payload goes into the 64-bit field whatever the type's width; primitiveType alone tells an
// Int32 5 from an Int64 5.
NrbfValue NrbfValue::Integer(NrbfPrimitiveType type, std::int64_t value) {
  NrbfValue result;
  result.kind = Kind::Primitive;
  result.primitiveType = type;
  result.integer = value;
  return result;
}

NrbfValue NrbfValue::Real(NrbfPrimitiveType type, double value) {
  NrbfValue result;
  result.kind = Kind::Primitive;
  result.primitiveType = type;
  result.real = value;
  return result;
}

NrbfValue NrbfValue::Text(NrbfPrimitiveType type, std::string value) {
  NrbfValue result;
  result.kind = Kind::Primitive;
  result.primitiveType = type;
  result.text = std::move(value);
  return result;
}

// A null pointer leaves the value at its Null default, so kind Object is set here only together
// with a real pointer.
NrbfValue NrbfValue::Of(NrbfObject* object) {
  NrbfValue result;
  if (object != nullptr) {
    result.kind = Kind::Object;
    result.object = object;
  }
  return result;
}

const NrbfMember* NrbfObject::FindMember(std::string_view memberName) const {
  for (const NrbfMember& member : members) {
    if (member.name == memberName) return &member;
  }
  return nullptr;
}

NrbfMember* NrbfObject::FindMember(std::string_view memberName) {
  // Shares the const lookup; casting const away is valid because this object is not const here.
  return const_cast<NrbfMember*>(std::as_const(*this).FindMember(memberName));
}

// The returned reference points into the members vector, so a later AddMember that reallocates it
// leaves the reference dangling.
NrbfMember& NrbfObject::AddMember(std::string memberName, NrbfMemberType memberType, NrbfValue memberValue) {
  members.push_back(NrbfMember{std::move(memberName), std::move(memberType), std::move(memberValue)});
  return members.back();
}

NrbfObject& NrbfDocument::AddClass(std::string className, std::string libraryName, bool isValueType) {
  auto object = std::make_unique<NrbfObject>();
  object->kind = NrbfObject::Kind::Class;
  object->className = std::move(className);
  object->libraryName = std::move(libraryName);
  object->isValueType = isValueType;
  return Add(std::move(object));
}

NrbfObject& NrbfDocument::AddArray(NrbfMemberType elementType) {
  auto object = std::make_unique<NrbfObject>();
  object->kind = NrbfObject::Kind::Array;
  object->elementType = std::move(elementType);
  return Add(std::move(object));
}

NrbfObject& NrbfDocument::AddString(std::string text) {
  auto object = std::make_unique<NrbfObject>();
  object->kind = NrbfObject::Kind::String;
  object->text = std::move(text);
  return Add(std::move(object));
}

NrbfObject& NrbfDocument::Add(std::unique_ptr<NrbfObject> object) {
  objects.push_back(std::move(object));
  // Refers to the heap object, not the vector slot, so it stays valid when objects grows.
  NrbfObject& added = *objects.back();
  if (root == nullptr) root = &added;
  return added;
}

}  // namespace engine
