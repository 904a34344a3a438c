#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace OrvikReplay {

// Standard base64 with padding, for the binary start files in a text line.
std::string EncodeBase64(std::string_view bytes);
// The bytes, or nullopt when `text` is not canonical padded base64.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace OrvikReplay
