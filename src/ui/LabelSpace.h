#pragma once

#include <QRect>

#include <unordered_map>
#include <vector>

// The part of a view that labels have taken: a label is shown only where it
// would cover none of those before it, so labels thin out as the view zooms
// out instead of piling up. Kept in square cells for a quick look-up.
class LabelSpace {
public:
    // Takes the rectangle when it is free, and says whether it was.
    bool take(const QRect& area);
    // Takes it whether it is free or not: a label that is always shown.
    void put(const QRect& area);
    void clear() { cells.clear(); }

private:
    static constexpr int cellSize = 64;
    template <typename Visit> void forCells(const QRect& area, Visit visit);

    std::unordered_map<long long, std::vector<QRect>> cells;
};
