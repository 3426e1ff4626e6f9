/*
 * Scans the raw text of a Collada model for two kinds of damage, without parsing its XML, and
 * returns the first one found as the end of a sentence about the file.
 */
#include "ColladaCheck.h"

std::string colladaRefusal(const std::string& bytes) {
    // An array without its count crashes Assimp's reader.
    for (const char* tag :
         {"<float_array", "<int_array", "<Name_array", "<IDREF_array", "<bool_array"}) {
        const std::string open = tag;
        for (std::size_t at = bytes.find(open); at != std::string::npos;
             at = bytes.find(open, at + 1)) {
            const std::size_t end = bytes.find('>', at);
            const std::size_t count = bytes.find(" count=", at);
            // A count found past the tag's closing bracket belongs to a later element, so it does
            // not help this array.
            if (count == std::string::npos || count > end)
                return "has an array without its count (" + open +
                       ">), which the model reader cannot take: it is damaged";
        }
    }
    for (const char* tag : {"<p>", "<vcount>", "<v>", "<h>"}) {
        const std::string open = tag;
        for (std::size_t at = bytes.find(open); at != std::string::npos;
             at = bytes.find(open, at + 1)) {
            const std::size_t end = bytes.find('<', at + open.size());
            // In "0 1 2</p>" the first odd character is the closing tag itself, so the list
            // passes; in "0 -1</p>" the minus comes earlier and is refused.
            const std::size_t odd = bytes.find_first_not_of("0123456789 \t\r\n", at + open.size());
            if (odd != std::string::npos && odd < end)
                return "has a list of indices (" + open + ") with a \"" +
                       std::string(1, bytes[odd]) +
                       "\" in it, which the model reader cannot take: it is damaged";
        }
    }
    return {};
}
