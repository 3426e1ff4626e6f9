#include "model/BunkerLabel.h"

#include <cstring>

std::string mirroredLabel(const std::string& label) {
    if (label.empty())
        return label;
    const std::size_t mark = std::strlen(mirrorMark);
    if (label.size() > mark && label.compare(label.size() - mark, mark, mirrorMark) == 0)
        return label.substr(0, label.size() - mark);
    return label + mirrorMark;
}
