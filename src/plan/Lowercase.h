#pragma once

#include <string>

// The text with its ASCII letters in lower case: how the sheet's readers
// compare names a person types in any case (codes, page sizes, extensions).
std::string lowercased(std::string text);
