#pragma once
// A guard run before the settings file is parsed: the parser builds nested
// tables for dotted keys and nested arrays and tables by recursion, so a
// damaged file of a few hundred kilobytes could run it off the end of the
// stack. The settings are one flat table; a file nesting deeper than a
// limit is simply unreadable.
#include <string_view>

/// Whether no key path of the TOML `text` (a table header, a dotted key, keys
/// of inline tables) together with the arrays and inline tables around it
/// nests deeper than `max_depth`. A linear scan that understands strings and
/// comments; a conservative count (every dot inside an inline table counts).
bool toml_within_depth(std::string_view text, int max_depth);
