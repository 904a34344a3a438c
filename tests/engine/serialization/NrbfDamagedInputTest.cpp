/*
 * Feeds NrbfReader streams that are broken on purpose and expects an error text with a byte
 * offset; streams with altered bytes may also be read, as long as a failure points inside the
 * input. DamagedCases builds a table of small streams with NrbfStreamBuilder and one loop runs it,
 * while two parameterized tests cut and alter stored files instead. The expected offsets follow
 * from the layout: the header takes 17 bytes, so the first record's type byte is at 17, its id at
 * 18 and the field after the id at 22.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/serialization/NrbfReader.h"
#include "tests/engine/serialization/NrbfStreamBuilder.h"

namespace {

using engine::NrbfReader;

struct DamagedCase {
  const char* name;
  // An own copy, because most cases take it from a temporary builder that is gone once the
  // push_back statement ends.
  std::vector<std::uint8_t> bytes;
  // Matched as a substring, so the rest of the message is free to change.
  const char* errorPart;
  // Where the faulty field starts, not how far the reader got: a bad length prefix filling bytes
  // 22 to 26 is reported at 22.
  std::size_t offset;
};

// A system class "S" with one member "m" typed Object; its value follows.
NrbfStreamBuilder ObjectHolder() {
  // Takes 31 bytes: the header, the type at 17, the id at 18, "S" at 22, the member count at 24,
  // "m" at 28 and the binary type at 30. A value appended by the caller therefore starts at 31,
  // and an id inside it at 32.
  NrbfStreamBuilder stream;
  stream.Header(1).Byte(4).Int32(1).String("S").Int32(1).String("m").Byte(2);
  return stream;
}

std::vector<DamagedCase> DamagedCases() {
  std::vector<DamagedCase> cases;
  cases.push_back({"empty", {}, "truncated header", 0});
  cases.push_back({"not a header", NrbfStreamBuilder().Byte(5).Int32(1).bytes, "does not start with a header", 0});
  cases.push_back({"wrong version", NrbfStreamBuilder().Byte(0).Int32(1).Int32(-1).Int32(2).Int32(0).End().bytes,
                   "unsupported format version 2.0", 9});
  // A null or a reference may fill a member or an element but defines no object, so neither can
  // stand at top level.
  cases.push_back({"null at the root", NrbfStreamBuilder().Header().Byte(10).End().bytes,
                   "unexpected record type 10 at top level", 17});
  cases.push_back({"reference at the root", NrbfStreamBuilder().Header().Byte(9).Int32(1).End().bytes,
                   "unexpected record type 9 at top level", 17});
  cases.push_back({"unknown record", NrbfStreamBuilder().Header().Byte(0x63).bytes, "unexpected record type 99", 17});
  // The string with id 1 is well formed, but the header names 5 as the root. The error points back
  // to the root id field at offset 1, not to the string.
  cases.push_back({"root id missing", NrbfStreamBuilder().Header(5).Byte(6).Int32(1).String("x").End().bytes,
                   "root object id 5 is missing", 1});
  // The prefix holds seven bits per byte, low bits first: four times 0x7F and then 0x07 make
  // 0x7FFFFFFF, or 2147483647.
  cases.push_back({"huge string length",
                   NrbfStreamBuilder().Header().Byte(12).Int32(2).Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).bytes,
                   "string length 2147483647 of library name exceeds the 0 bytes left", 22});
  cases.push_back({"string length past the end", NrbfStreamBuilder().Header().Byte(6).Int32(1).Bytes({0x10, 'a'}).bytes,
                   "string length 16 of string value exceeds the 1 bytes left", 22});
  // The fifth byte still has its high bit set and so asks for a sixth, which no 32-bit length
  // needs.
  cases.push_back({"six-byte length prefix",
                   NrbfStreamBuilder().Header().Byte(6).Int32(1).Bytes({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}).bytes,
                   "longer than 5 bytes", 22});
  cases.push_back({"huge member count", NrbfStreamBuilder().Header().Byte(4).Int32(1).String("S").Int32(0x7FFFFFFF).bytes,
                   "member count 2147483647 exceeds the limit 4096", 24});
  // 4000 is below the limit of 4096, so this case gets past that check and fails on the input
  // size: after the count come "a" (2 bytes) and the end record (1 byte).
  cases.push_back({"member count past the end",
                   NrbfStreamBuilder().Header().Byte(4).Int32(1).String("S").Int32(4000).String("a").End().bytes,
                   "member count 4000 does not fit in the 3 bytes left", 24});
  cases.push_back({"negative member count", NrbfStreamBuilder().Header().Byte(4).Int32(1).String("S").Int32(-1).bytes,
                   "negative member count -1", 24});
  cases.push_back({"huge array length", NrbfStreamBuilder().Header().Byte(16).Int32(1).Int32(0x7FFFFFFF).End().bytes,
                   "array length 2147483647 exceeds the limit", 22});
  // The element type byte comes after the length, so the 5 bytes left are one Int32 and the end
  // record. The error still points back to the length at 22.
  cases.push_back({"primitive array past the end",
                   NrbfStreamBuilder().Header().Byte(15).Int32(1).Int32(1000).Byte(8).Int32(1).End().bytes,
                   "array length 1000 does not fit in the 5 bytes left", 22});
  cases.push_back({"negative array length", NrbfStreamBuilder().Header().Byte(17).Int32(1).Int32(-3).End().bytes,
                   "negative array length -3", 22});
  // The array has two slots and the run claims five. The offset is that of the run record, right
  // after the length at 22 to 25.
  cases.push_back({"null run past the array",
                   NrbfStreamBuilder().Header().Byte(16).Int32(1).Int32(2).Byte(13).Byte(5).End().bytes,
                   "null run overruns the array", 26});
  cases.push_back({"null run in a member", ObjectHolder().Byte(13).Byte(2).End().bytes, "a run of nulls outside an array",
                   31});
  cases.push_back({"dangling reference", ObjectHolder().Byte(9).Int32(99).End().bytes,
                   "dangling reference to object id 99", 32});
  cases.push_back({"duplicate id", ObjectHolder().Byte(6).Int32(1).String("x").End().bytes, "duplicate object id 1", 32});
  cases.push_back({"duplicate library",
                   NrbfStreamBuilder().Header().Byte(12).Int32(2).String("L").Byte(12).Int32(2).String("L").bytes,
                   "duplicate library id 2", 25});
  // No library record comes first. With zero members the library id directly follows the count, at
  // 28.
  cases.push_back({"unknown library",
                   NrbfStreamBuilder().Header().Byte(5).Int32(1).String("C").Int32(0).Int32(3).End().bytes,
                   "unknown library id 3", 28});
  cases.push_back({"unknown metadata", NrbfStreamBuilder().Header().Byte(1).Int32(1).Int32(7).End().bytes,
                   "unknown metadata id 7", 22});
  cases.push_back({"bad binary type",
                   NrbfStreamBuilder().Header().Byte(4).Int32(1).String("S").Int32(1).String("m").Byte(9).End().bytes,
                   "invalid binary type 9", 30});
  // Binary type 0 is followed by a primitive type code, so the bad value sits one byte after the
  // binary type, at 31.
  cases.push_back({"bad primitive type",
                   NrbfStreamBuilder().Header().Byte(4).Int32(1).String("S").Int32(1).String("m").Bytes({0, 18}).End().bytes,
                   "invalid primitive type 18", 31});
  cases.push_back({"multi-dimensional array",
                   NrbfStreamBuilder().Header().Byte(7).Int32(1).Byte(2).Int32(2).Int32(1).Int32(1).bytes,
                   "unsupported array type 2", 22});

  // Inline values nested deeper than the reader follows: each value of "m"
  // is another object of the same class.
  NrbfStreamBuilder deep = ObjectHolder();
  // Each record takes 9 bytes: type, own id and the id of the class whose layout it reuses. Own
  // ids start at 2 because the holder has 1. The expected offset, 31 + 64 * 9 = 607, is the start
  // of the 65th nested record.
  for (int i = 0; i < 100; ++i) deep.Byte(1).Int32(i + 2).Int32(1);
  cases.push_back({"nesting too deep", deep.End().bytes, "objects nested too deeply", 31 + 64 * 9});

  // A million nulls in a few bytes: far more document than the input allows.
  NrbfStreamBuilder nulls;
  // The run fills the array exactly and the length is just at the limit, so neither of those
  // checks applies and the budget tied to the input size must refuse it. The stream is 17 + 9 + 5
  // + 1 = 32 bytes, the number in the message.
  nulls.Header().Byte(16).Int32(1).Int32(NrbfReader::maxArrayLength).Byte(14).Int32(NrbfReader::maxArrayLength).End();
  cases.push_back({"a run of nulls too long for its stream", nulls.bytes,
                   "the stream describes more objects than its 32 bytes allow", 22});
  return cases;
}

TEST(NrbfDamagedInput, EachCaseNamesTheFaultAndItsOffset) {
  for (const DamagedCase& damaged : DamagedCases()) {
    SCOPED_TRACE(damaged.name);
    engine::NrbfReadResult result = NrbfReader::Read(damaged.bytes);
    // Ends the test at the first stream that is accepted, since its error and offset would mean
    // nothing.
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.error.find(damaged.errorPart), std::string::npos) << result.error;
    EXPECT_EQ(result.errorOffset, damaged.offset) << result.error;
    EXPECT_NE(result.error.find("at offset " + std::to_string(damaged.offset)), std::string::npos) << result.error;
  }
}

// Each 10-byte ClassWithId record would copy its class's long member name:
// the cost of the document, not just the count of values, is bounded.
TEST(NrbfDamagedInput, RecordsRepeatingALongClassCannotMultiplyMemory) {
  const std::string longName(60000, 'n');
  NrbfStreamBuilder stream;
  stream.Header(1).Byte(4).Int32(1).String("S").Int32(1).String(longName).Byte(2);  // one Object member
  const std::size_t arrayAt = stream.bytes.size();
  stream.Byte(16).Int32(2).Int32(5000);
  // Ids start at 3, after the class holder (1) and the array (2). Copying the name for each record
  // would take 5000 * 60000 bytes, 300 MB, from a stream of about 110 KB.
  for (int i = 0; i < 5000; ++i) stream.Byte(1).Int32(3 + i).Int32(1).Byte(10);
  stream.End();

  engine::NrbfReadResult result = NrbfReader::Read(stream.bytes);
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error.find("the stream describes more objects than its"), std::string::npos) << result.error;
  // The array record itself starts at arrayAt, so the refusal must come later than its type byte.
  EXPECT_GT(result.errorOffset, arrayAt);
}

class DamagedReferenceFile : public testing::TestWithParam<const char*> {};

TEST_P(DamagedReferenceFile, EveryTruncationFailsWithAnOffset) {
  const std::vector<std::uint8_t> bytes = ReadTestFile(GetParam());
  ASSERT_FALSE(bytes.empty());
  // Stops one byte short of the full file. Even that cut must fail, so a file used here has to end
  // right at its end record, because the reader ignores bytes after it.
  for (std::size_t length = 0; length < bytes.size(); ++length) {
    const std::vector<std::uint8_t> part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
    engine::NrbfReadResult result = NrbfReader::Read(part);
    ASSERT_FALSE(result.ok()) << "length " << length;
    // Equality is allowed: a read that runs out of input may be reported at the very end of the
    // part.
    EXPECT_LE(result.errorOffset, length) << result.error;
    EXPECT_NE(result.error.find(" at offset "), std::string::npos) << result.error;
  }
}

// Every byte of the file, in turn, replaced by a few values: the reader
// either reads the result or says where it went wrong (sanitizer builds also
// catch any read out of bounds).
TEST_P(DamagedReferenceFile, FlippedBytesNeverEscapeTheChecks) {
  const std::vector<std::uint8_t> bytes = ReadTestFile(GetParam());
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    // Changes the lowest bit, the highest bit and then all eight. None of the masks is zero, so
    // the changed byte differs from the stored one each time.
    for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
      std::vector<std::uint8_t> changed = bytes;
      changed[at] ^= flip;
      engine::NrbfReadResult result = NrbfReader::Read(changed);
      if (!result.ok()) {
        EXPECT_LT(result.errorOffset, changed.size()) << "byte " << at << ": " << result.error;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Nrbf, DamagedReferenceFile, testing::Values("ref-typical.dat", "ref-no-gold.dat"));

}  // namespace
