/*
 * Encodes the whole picture in memory before writing, so a failed encoding leaves the file
 * untouched.
 */
#include "app/cli/PngFile.h"

#include <stb/stb_image_write.h>

#include <vector>

#include "engine/platform/AtomicFile.h"

namespace OrvikCli {

namespace {

// The encoder may deliver its output in several pieces, so each is appended in order.
extern "C" void AppendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* first = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), first, first + size);
}

}  // namespace

bool WritePngFile(const std::filesystem::path& file, int width, int height, int channels, const std::uint8_t* pixels,
                  std::string& error) {
  std::vector<std::uint8_t> bytes;
  // Rows are tightly packed: 10 RGBA pixels make a stride of 40 bytes.
  if (stbi_write_png_to_func(AppendBytes, &bytes, width, height, channels, pixels, width * channels) == 0) {
    error = "the picture could not be encoded as PNG";
    return false;
  }
  return engine::WriteFileAtomically(file, bytes, &error);
}

}  // namespace OrvikCli
