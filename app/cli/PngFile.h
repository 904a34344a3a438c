#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace OrvikCli {

// Encodes `pixels` (rows top to bottom, `channels` bytes a pixel: 3 for RGB,
// 4 for RGBA) as PNG and writes the file like a save (engine::WriteFileAtomically):
// whole or not at all, never through a link, never blocking on a FIFO. False,
// with the reason in `error`, when it could not be written.
bool WritePngFile(const std::filesystem::path& file, int width, int height, int channels, const std::uint8_t* pixels,
                  std::string& error);

}  // namespace OrvikCli
