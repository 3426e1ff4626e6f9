/*
 * Lowers a copy of the text byte by byte, as the C locale directs.
 */
#include "plan/Lowercase.h"

#include <algorithm>
#include <cctype>

std::string lowercased(std::string text) {
    // tolower is undefined for negative values, hence the unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
