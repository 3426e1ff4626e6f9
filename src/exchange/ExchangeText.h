#pragma once

#include <optional>
#include <string>
#include <string_view>

// Numbers and names as exchanged files write them, whatever the program's locale:
// a point before the decimals, never a comma.

// The number the whole text writes (blanks at either end allowed); nothing for
// anything else, "nan" and "inf" included.
std::optional<double> numberIn(std::string_view text);
// The value with `decimals` digits after the point; a negative zero is written as zero.
std::string numberText(double value, int decimals);

std::string_view trimmed(std::string_view text);
// ASCII letters made small: names compared as a user types them.
std::string lowered(std::string_view text);
// The text without a UTF-8 byte order mark at its start.
std::string_view withoutByteOrderMark(std::string_view text);
