/*
 * Lists each rectangle under every 64-pixel cell it touches, so a new label is compared only with
 * those sharing a cell.
 */
#include "ui/LabelSpace.h"

#include <cstdint>

namespace {

// Rounds down rather than toward zero, so cells left of or above the origin stay distinct: with
// size 64, -1 and -64 give cell -1, and -65 gives -2.
int cellOf(int pixel, int size) {
    return pixel >= 0 ? pixel / size : -((-pixel - 1) / size) - 1;
}

} // namespace

template <typename Visit> void LabelSpace::forCells(const QRect& area, Visit visit) {
    for (int y = cellOf(area.top(), cellSize); y <= cellOf(area.bottom(), cellSize); ++y)
        for (int x = cellOf(area.left(), cellSize); x <= cellOf(area.right(), cellSize); ++x)
            visit(cells[static_cast<long long>((std::uint64_t(std::uint32_t(y)) << 32) |
                                               std::uint32_t(x))]);
}

bool LabelSpace::take(const QRect& area) {
    bool free = true;
    forCells(area, [&](const std::vector<QRect>& taken) {
        for (const QRect& other : taken)
            free = free && !other.intersects(area);
    });
    if (free)
        put(area);
    return free;
}

void LabelSpace::put(const QRect& area) {
    forCells(area, [&](std::vector<QRect>& taken) { taken.push_back(area); });
}
