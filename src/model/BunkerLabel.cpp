#include "model/BunkerLabel.h"

#include <cstring>

std::string mirroredLabel(const std::string& label) {
    if (label.empty())
        return label;
    const std::size_t mark = std::strlen(mirrorMark);
    if (label.size() > mark && label.compare(label.size() - mark, mark, mirrorMark) == 0)
        return label.substr(0, label.size() - mark);
    // Cut at the start of a character: UTF-8 continues a character with 10xxxxxx bytes.
    std::size_t characters = 0, end = 0;
    for (; end < label.size(); ++end)
        if ((static_cast<unsigned char>(label[end]) & 0xC0) != 0x80 && ++characters == longestLabel)
            break;
    return label.substr(0, end) + mirrorMark;
}
