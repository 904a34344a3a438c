/*
 * Turns raw program arguments into options and strictly checked numbers; the parsing loop's index
 * moves only when a value is taken from the next argument.
 */
#include "app/cli/CommandLine.h"

#include <charconv>

namespace OrvikCli {

Option SplitOption(const std::string& argument) {
  Option option;
  option.name = argument;
  // Only a leading "--" allows a split: "--a=b=c" gives "--a" and "b=c", while "a=b" stays whole
  // as a name.
  if (const size_t eq = argument.find('='); argument.rfind("--", 0) == 0 && eq != std::string::npos) {
    option.value = argument.substr(eq + 1);
    option.name = argument.substr(0, eq);
    option.hasValue = true;
  }
  return option;
}

bool TakeValue(const std::vector<std::string>& arguments, size_t& index, Option& option, std::string& error) {
  if (option.hasValue) return true;
  if (index + 1 >= arguments.size()) {
    error = option.name + " needs a value";
    return false;
  }
  option.value = arguments[++index];
  option.hasValue = true;
  return true;
}

bool ReadWholeNumber(const std::string& text, uint64_t min, uint64_t max, uint64_t& out) {
  if (text.empty() || text.front() == '+' || text.front() == '-') return false;
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // Parsing stops at the first non-digit, so "12x" fails on ptr; overflow sets ec. On failure out
  // stays untouched.
  if (ec != std::errc() || ptr != end || value < min || value > max) return false;
  out = value;
  return true;
}

}  // namespace OrvikCli
