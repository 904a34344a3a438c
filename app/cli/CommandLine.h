#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What the programs' option parsers share: splitting "--name=value" or
// "--name value", and reading whole numbers strictly.
namespace OrvikCli {

struct Option {
  std::string name;
  std::string value;
  bool hasValue = false;  // given as "--name=value", or taken from the next argument
};

// The argument as an option: "--name=value" splits at the first "="; any
// other argument is a name alone.
Option SplitOption(const std::string& argument);

// An option that needs a value and came without "=" takes the next argument
// (advancing `index` past it). False with "NAME needs a value" in `error`
// when there is none.
bool TakeValue(const std::vector<std::string>& arguments, size_t& index, Option& option, std::string& error);

// A whole decimal number in [min, max], nothing else around it (no sign, no
// spaces, no exponent).
bool ReadWholeNumber(const std::string& text, uint64_t min, uint64_t max, uint64_t& out);

}  // namespace OrvikCli
