/*
 * Tests the WAV reader by encoding a small stereo file, spoiling chosen bytes and parsing the
 * result, then by running it over the shared list of header kinds. The byte offsets used here
 * follow the layout Encode gives: a 12-byte RIFF header, a 24-byte format chunk from 12, the data
 * chunk's header from 36 and samples from 44. The last tests go through real paths on disk and pin
 * the exact error texts.
 */
#include "engine/audio/WavFile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/WavHeaderKinds.h"
#include "tests/engine/platform/TempFolder.h"

namespace engine {
namespace {

// Overwrites four bytes in place, lowest byte first, so 14 becomes 14, 0, 0, 0. The vector must
// already reach to at + 4.
void PutU32(std::vector<uint8_t>& bytes, std::size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(value >> (8 * i));
}

WavData Stereo() {
  WavData data;
  data.sampleRate = 22050;
  data.channels = 2;
  // Three stereo frames, 12 bytes of data, including both ends of the 16-bit range.
  data.samples = {0, -1, 32767, -32768, 1234, -4321};
  return data;
}

TEST(WavFile, WhatItWritesReadsBackSampleForSample) {
  WavData read;
  std::string error;
  ASSERT_TRUE(WavFile::Parse(WavFile::Encode(Stereo()), read, error)) << error;
  EXPECT_EQ(read.sampleRate, 22050);
  EXPECT_EQ(read.channels, 2);
  EXPECT_EQ(read.samples, Stereo().samples);
  EXPECT_EQ(read.frames(), 3);
  EXPECT_DOUBLE_EQ(read.length(), 3.0 / 22050.0);
}

TEST(WavFile, SkipsOtherChunksWithTheirPaddingAndDropsAHalfFrame) {
  std::vector<uint8_t> bytes = WavFile::Encode(Stereo());
  // A 3-byte "LIST" chunk (padded to 4) between the header and "fmt ".
  const std::vector<uint8_t> list = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  bytes.insert(bytes.begin() + 12, list.begin(), list.end());
  // The data chunk claims one sample more than whole frames hold.
  bytes.push_back(7);
  bytes.push_back(0);
  // The data size stood at 40 and the inserted chunk moved it by 12 to 52. The new size of 14
  // bytes is three whole frames of 4 and one sample left over, which the reader has to drop.
  PutU32(bytes, 12 + list.size() + 24 + 4, 14);
  WavData read;
  std::string error;
  ASSERT_TRUE(WavFile::Parse(bytes, read, error)) << error;
  EXPECT_EQ(read.samples, Stereo().samples);
}

TEST(WavFile, RefusesWhatIsNotSixteenBitPcmWithAReason) {
  const std::vector<uint8_t> good = WavFile::Encode(Stereo());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"cut inside the header", std::vector<uint8_t>(good.begin(), good.begin() + 10)});
  auto wave = good;
  // Byte 8 begins the "WAVE" tag.
  wave[8] = 'X';
  cases.push_back({"not WAVE", wave});
  auto eightBit = good;
  // Byte 34 is the low byte of the bits per sample; further down, 20 is the encoding, 22 the
  // channel count and 24 the sample rate.
  eightBit[34] = 8;
  cases.push_back({"8-bit", eightBit});
  auto compressed = good;
  compressed[20] = 2;
  cases.push_back({"another encoding", compressed});
  auto surround = good;
  surround[22] = 6;
  cases.push_back({"six channels", surround});
  auto noRate = good;
  PutU32(noRate, 24, 0);
  cases.push_back({"rate 0", noRate});
  auto longData = good;
  // Offset 40 holds the data size; only 12 bytes follow it.
  PutU32(longData, 40, 1000);
  cases.push_back({"data past the end", longData});
  auto hugeChunk = good;
  // A size this close to 2^32 wraps round when added to an offset in 32 bits, so a careless bounds
  // check would let it through.
  PutU32(hugeChunk, 16, 0xFFFFFFF0u);
  cases.push_back({"format chunk past the end", hugeChunk});
  // Keeps the RIFF header and the format chunk and ends where the data chunk would begin.
  auto noData = std::vector<uint8_t>(good.begin(), good.begin() + 36);
  cases.push_back({"no data chunk", noData});
  auto dataFirst = good;
  // Both copies read from the untouched original: the 20-byte data chunk goes to 12 and the format
  // chunk behind it to 32, which fills the same 56 bytes.
  std::copy(good.begin() + 36, good.end(), dataFirst.begin() + 12);
  std::copy(good.begin() + 12, good.begin() + 36, dataFirst.begin() + 12 + (good.size() - 36));
  cases.push_back({"data before format", dataFirst});

  for (const Case& c : cases) {
    // A fresh result for each case, so empty samples show that the refused parse left nothing
    // behind.
    WavData read;
    std::string error;
    EXPECT_FALSE(WavFile::Parse(c.bytes, read, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_TRUE(read.samples.empty()) << c.what;
  }
}

// Each kind loads exactly when the mixer plays it (checked against SDL_mixer
// itself beside the SDL backend), except where the reader is stricter.
TEST(WavFile, AcceptsTheHeaderKindsTheMixerPlaysAndRefusesTheRest) {
  for (const testing::WavHeaderKind& kind : testing::WavHeaderKinds()) {
    SCOPED_TRACE(kind.name);
    WavData read;
    std::string error;
    const bool accepted = WavFile::Parse(testing::WavOfKind(kind), read, error);
    EXPECT_EQ(accepted, kind.accepted) << error;
    if (!accepted) {
      EXPECT_FALSE(error.empty());
      EXPECT_TRUE(read.samples.empty());
      continue;
    }
    // 400 data bytes make 200 samples in mono and stereo alike; the kind with 402 bytes loses its
    // half frame and ends at 200 too.
    ASSERT_EQ(read.samples.size(), 200u);
    for (std::size_t i = 0; i < read.samples.size(); ++i) ASSERT_EQ(read.samples[i], testing::PatternSample(i)) << i;
  }
}

TEST(WavFile, AClipTheMixerWouldRefuseIsRefusedAtLoadWithTheFileNamed) {
  testing::TempFolder folder;
  const std::filesystem::path file = folder / "Float.wav";
  testing::WavLayout layout;
  // An extensible header whose sub-format says float while the bits stay at 16, so the refusal has
  // to come from the sub-format.
  layout.format = 0xFFFE;
  layout.formatBytes = 40;
  layout.subFormat = 3;
  const std::vector<uint8_t> bytes = testing::BuildWav(layout);
  // The temporary stream closes at the end of this statement, so the file is complete before Load
  // opens it.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                               static_cast<std::streamsize>(bytes.size()));
  LogCapture log;
  EXPECT_EQ(AudioClip::Load(file), nullptr);
  const std::vector<std::string> errors = log.Texts(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Audio clip " + file.string() +
                           " cannot be read: only 16-bit PCM is supported (the extensible format holds another "
                           "encoding)");
}

TEST(WavFile, AMissingFileIsAnErrorNotACrash) {
  WavData read;
  std::string error;
  EXPECT_FALSE(WavFile::Read("/nonexistent/none.wav", read, error));
  EXPECT_EQ(error, "no such file");
}

}  // namespace
}  // namespace engine
