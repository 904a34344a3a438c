#pragma once

#include <string>

namespace Orvik {

// The designers' reference of every content file (content/settings and
// content/world) in Markdown: each field's meaning, type, unit, range and
// default, and the rules between fields, printed from the field tables the
// loaders read with. docs/SETTINGS.md is this text.
std::string SettingsReferenceMarkdown();

}  // namespace Orvik
