#include "ui/LabelSpace.h"

namespace {

int cellOf(int pixel, int size) {
    return pixel >= 0 ? pixel / size : -((-pixel - 1) / size) - 1;
}

} // namespace

template <typename Visit> void LabelSpace::forCells(const QRect& area, Visit visit) {
    for (int y = cellOf(area.top(), cellSize); y <= cellOf(area.bottom(), cellSize); ++y)
        for (int x = cellOf(area.left(), cellSize); x <= cellOf(area.right(), cellSize); ++x)
            visit(cells[(static_cast<long long>(y) << 32) ^ static_cast<unsigned>(x)]);
}

bool LabelSpace::take(const QRect& area) {
    bool free = true;
    forCells(area, [&](const std::vector<QRect>& taken) {
        for (const QRect& other : taken)
            free = free && !other.intersects(area);
    });
    if (free)
        forCells(area, [&](std::vector<QRect>& taken) { taken.push_back(area); });
    return free;
}
