#pragma once

#include <filesystem>
#include <string>

namespace OrvikCli {

// Why a program must not take `file` as an output, checked before its run
// starts: the folder it goes in is missing (or not a folder), or the path names
// something other than a regular file (a folder, a FIFO, a device, a link).
// Outputs are then written like the saves: whole, to a temporary file renamed
// over the old one, so nothing is followed and nothing blocks. Empty when the
// path may be written.
std::string OutputFileFault(const std::filesystem::path& file);

// The same fault with the option and the path named, for the programs' error
// line ("--map /tmp/f.png: a FIFO, not a regular file"); empty when fine.
std::string OutputOptionFault(const std::string& option, const std::filesystem::path& file);

}  // namespace OrvikCli
