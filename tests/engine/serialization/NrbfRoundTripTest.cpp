#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/serialization/NrbfReader.h"
#include "engine/serialization/NrbfWriter.h"

namespace {

std::vector<std::uint8_t> ReadTestFile(const std::string& name) {
  std::ifstream in(std::string(ORVIK_TEST_DATA_DIR "/nrbf/") + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ReferenceFile : public testing::TestWithParam<const char*> {};

TEST_P(ReferenceFile, ReadsAndWritesBackTheSameBytes) {
  const std::vector<std::uint8_t> bytes = ReadTestFile(GetParam());
  ASSERT_FALSE(bytes.empty());
  engine::NrbfReadResult result = engine::NrbfReader::Read(bytes);
  ASSERT_TRUE(result.ok()) << result.error;
  EXPECT_EQ(engine::NrbfWriter::Write(*result.document), bytes);
}

INSTANTIATE_TEST_SUITE_P(Nrbf, ReferenceFile,
                         testing::Values("ref-first-run.dat", "ref-typical.dat", "ref-no-gold.dat", "ref-large.dat"));

}  // namespace
