/*
 * Checks that NrbfReader and NrbfWriter agree with each other. Stored files must come back byte
 * for byte after a read and a write, and a graph built in memory must keep its values and its
 * shared pointers through a write, a read and a second write. The last test goes one way: it reads
 * a hand-built stream with record kinds that the writer does not produce, so there are no written
 * bytes to compare.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"
#include "tests/engine/serialization/NrbfStreamBuilder.h"

namespace {

using engine::NrbfBinaryType;
using engine::NrbfDocument;
using engine::NrbfMemberType;
using engine::NrbfObject;
using engine::NrbfPrimitiveType;
using engine::NrbfReader;
using engine::NrbfValue;
using engine::NrbfWriter;

class ReferenceFile : public testing::TestWithParam<const char*> {};

TEST_P(ReferenceFile, ReadsAndWritesBackTheSameBytes) {
  const std::vector<std::uint8_t> bytes = ReadTestFile(GetParam());
  // ReadTestFile gives an empty vector for a file it can't open, so this separates a missing file
  // from a reader error.
  ASSERT_FALSE(bytes.empty());
  engine::NrbfReadResult result = NrbfReader::Read(bytes);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(NrbfWriter::Write(*result.document), bytes);
}

INSTANTIATE_TEST_SUITE_P(Nrbf, ReferenceFile,
                         testing::Values("ref-first-run.dat", "ref-typical.dat", "ref-no-gold.dat", "ref-large.dat"));

TEST(NrbfRoundTrip, BytesAfterMessageEndAreIgnored) {
  std::vector<std::uint8_t> bytes = ReadTestFile("ref-typical.dat");
  // Appended after a complete stream, so a reader that went on past the end record would meet them
  // as further records.
  bytes.insert(bytes.end(), {0xDE, 0xAD, 0x05, 0xFF});
  EXPECT_TRUE(NrbfReader::Read(bytes).ok());
}

// A graph with what the typical save does not hold: strings shared by two
// members, a back reference to the root, a primitive array, a string array and
// an object array with runs of nulls of every encoded size.
TEST(NrbfRoundTrip, GeneralGraphSurvivesWriteAndRead) {
  // No root is set by hand; the object read back as root must be Game.Root, the first one added.
  // The references returned here are used until the end of the setup, so they have to stay valid
  // while more objects are added.
  NrbfDocument document;
  NrbfObject& root = document.AddClass("Game.Root", "Game, Version=1.0.0.0");
  NrbfObject& child = document.AddClass("Game.Child", "Other.Lib");
  // UTF-8 with one two-byte character: five characters but six bytes, and the length prefix counts
  // bytes.
  NrbfObject& name = document.AddString("na\xC3\xAFve");
  NrbfObject& numbers = document.AddArray(NrbfMemberType::Primitive(NrbfPrimitiveType::Int64));
  numbers.elements = {NrbfValue::Integer(NrbfPrimitiveType::Int64, -5),
                      NrbfValue::Integer(NrbfPrimitiveType::Int64, INT64_MAX)};
  NrbfObject& words = document.AddArray(NrbfMemberType::String());
  words.elements = {NrbfValue::Of(&name), NrbfValue::Null()};
  NrbfObject& things = document.AddArray(NrbfMemberType::Object());
  things.elements.push_back(NrbfValue::Of(&child));
  things.elements.push_back(NrbfValue::Null());
  things.elements.push_back(NrbfValue::Int32(7));
  // Resizing appends default values, which are nulls. The array ends up as child, null, 7, three
  // nulls, 2.5 and 300 nulls: 307 elements with runs of 1, 3 and 300. The last run doesn't fit a
  // one-byte count and needs the record with a 32-bit count.
  things.elements.resize(things.elements.size() + 3);
  things.elements.push_back(NrbfValue::Real(NrbfPrimitiveType::Double, 2.5));
  things.elements.resize(things.elements.size() + 300);

  root.AddMember("title", NrbfMemberType::String(), NrbfValue::Of(&name));
  root.AddMember("alias", NrbfMemberType::String(), NrbfValue::Of(&name));
  root.AddMember("flag", NrbfMemberType::Primitive(NrbfPrimitiveType::Boolean),
                 NrbfValue::Integer(NrbfPrimitiveType::Boolean, 1));
  root.AddMember("child", NrbfMemberType::Class("Game.Child", "Other.Lib"), NrbfValue::Of(&child));
  root.AddMember("numbers", NrbfMemberType::Of(NrbfBinaryType::PrimitiveArray, NrbfPrimitiveType::Int64),
                 NrbfValue::Of(&numbers));
  root.AddMember("words", NrbfMemberType::Of(NrbfBinaryType::StringArray), NrbfValue::Of(&words));
  root.AddMember("things", NrbfMemberType::Of(NrbfBinaryType::ObjectArray), NrbfValue::Of(&things));
  root.AddMember("nothing", NrbfMemberType::Object(), NrbfValue::Null());
  // Closes a cycle, since root also holds child. Neither can be complete before the other, so the
  // link has to be stored as an id.
  child.AddMember("parent", NrbfMemberType::Object(), NrbfValue::Of(&root));
  child.AddMember("score", NrbfMemberType::Primitive(NrbfPrimitiveType::Single),
                  NrbfValue::Real(NrbfPrimitiveType::Single, 0.25));

  const std::vector<std::uint8_t> bytes = NrbfWriter::Write(document);
  engine::NrbfReadResult result = NrbfReader::Read(bytes);
  ASSERT_TRUE(result.ok()) << result.error;
  const NrbfObject& readRoot = *result.document->root;
  EXPECT_EQ(readRoot.className, "Game.Root");
  EXPECT_EQ(readRoot.libraryName, "Game, Version=1.0.0.0");
  ASSERT_EQ(readRoot.members.size(), 8u);
  const NrbfObject* title = readRoot.FindMember("title")->value.object;
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text, "na\xC3\xAFve");
  // Compares pointers, not text: two equal copies of the string would fail.
  EXPECT_EQ(readRoot.FindMember("alias")->value.object, title);  // one string, referenced twice
  EXPECT_EQ(readRoot.FindMember("flag")->value.integer, 1);
  EXPECT_TRUE(readRoot.FindMember("nothing")->value.isNull());

  const NrbfObject* readChild = readRoot.FindMember("child")->value.object;
  ASSERT_NE(readChild, nullptr);
  EXPECT_EQ(readChild->libraryName, "Other.Lib");
  EXPECT_EQ(readChild->FindMember("parent")->value.object, &readRoot);  // back reference
  // 0.25 is exact in binary, so it passes through a Single unchanged and can be compared without a
  // tolerance.
  EXPECT_EQ(readChild->FindMember("score")->value.real, 0.25);

  const NrbfObject* readNumbers = readRoot.FindMember("numbers")->value.object;
  ASSERT_NE(readNumbers, nullptr);
  ASSERT_EQ(readNumbers->elements.size(), 2u);
  EXPECT_EQ(readNumbers->elements[1].integer, INT64_MAX);

  const NrbfObject* readWords = readRoot.FindMember("words")->value.object;
  ASSERT_NE(readWords, nullptr);
  ASSERT_EQ(readWords->elements.size(), 2u);
  EXPECT_EQ(readWords->elements[0].object, title);
  EXPECT_TRUE(readWords->elements[1].isNull());

  const NrbfObject* readThings = readRoot.FindMember("things")->value.object;
  ASSERT_NE(readThings, nullptr);
  ASSERT_EQ(readThings->elements.size(), things.elements.size());
  // The child is also the value of a member of root; both places must lead to the same object.
  EXPECT_EQ(readThings->elements[0].object, readChild);
  EXPECT_EQ(readThings->elements[2].integer, 7);
  EXPECT_EQ(readThings->elements[6].real, 2.5);
  // Covers the single null, the run of three and both ends of the long run, where a miscounted run
  // would show.
  for (std::size_t i : {1u, 3u, 4u, 5u, 7u, 306u}) EXPECT_TRUE(readThings->elements[i].isNull()) << i;

  // Writing what was read must repeat the first bytes, which also covers what the checks above
  // leave out, such as member types and the order of objects.
  EXPECT_EQ(NrbfWriter::Write(*result.document), bytes);
}

// Records the game's writer never produces but a stream may hold: classes
// without member types (values are then whole records), a library placed
// in the middle of a value list, and a positive id for an inline value.
TEST(NrbfRoundTrip, ReadsUntypedClassRecordsAndLateLibraries) {
  NrbfStreamBuilder stream;
  // With no types in the class record, each value brings its own record type: a starts with 8 for
  // a typed primitive, then 8 again for Int32, then 42. The library record fills no member, so the
  // next record is still the value of b. It has to come before that class, whose last field names
  // library 7.
  stream.Header(1)
      .Byte(2).Int32(1).String("System.Thing").Int32(2).String("a").String("b")  // SystemClassWithMembers
      .Byte(8).Byte(8).Int32(42)                                                   // a: MemberPrimitiveTyped
      .Byte(12).Int32(7).String("Late.Lib")                                        // a library before b
      .Byte(3).Int32(5).String("Late.Value").Int32(1).String("c").Int32(7)         // b: ClassWithMembers, inline
      .Byte(6).Int32(6).String("text")                                             // c: a string
      .End();
  engine::NrbfReadResult result = NrbfReader::Read(stream.bytes);
  ASSERT_TRUE(result.ok()) << result.error;
  const NrbfObject& root = *result.document->root;
  EXPECT_EQ(root.FindMember("a")->value.integer, 42);
  const NrbfObject* b = root.FindMember("b")->value.object;
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->id, 5);
  EXPECT_EQ(b->libraryName, "Late.Lib");
  // The class record stands in the member's own place instead of a reference to it, and that makes
  // it a value type here, whatever the sign of its id.
  EXPECT_TRUE(b->isValueType);
  ASSERT_TRUE(b->FindMember("c")->value.isObject());
  EXPECT_EQ(b->FindMember("c")->value.object->text, "text");
}

}  // namespace
