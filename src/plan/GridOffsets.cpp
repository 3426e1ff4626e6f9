#include "plan/GridOffsets.h"

#include "model/GridLines.h"
#include "model/Units.h"

#include <cmath>
#include <vector>

namespace {

// Closer to a line than this is on it.
constexpr double onLine = 0.05;

// The lines along one axis as distances from the edge the cells are counted
// from (the low end of the axis, or its high end), ascending from 0.
std::vector<double> linesFrom(const std::vector<GridSpan>& cells, bool fromHighEnd) {
    std::vector<double> edges;
    if (cells.empty())
        return edges;
    for (const GridSpan& cell : cells)
        edges.push_back(cell.from);
    edges.push_back(cells.back().to);
    std::vector<double> lines;
    if (fromHighEnd)
        for (auto edge = edges.rbegin(); edge != edges.rend(); ++edge)
            lines.push_back(edges.back() - *edge);
    else
        for (double edge : edges)
            lines.push_back(edge - edges.front());
    return lines;
}

// "3.0 ft past line 6": `at` counted the same way as the lines; empty without lines.
std::string offsetFrom(const std::vector<double>& lines, double at, bool numbered,
                       const FieldDimensions& d) {
    if (lines.empty())
        return {};
    std::size_t nearest = 0;
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (std::abs(at - lines[i]) < std::abs(at - lines[nearest]))
            nearest = i;
    const std::string name =
        numbered ? "line " + std::to_string(nearest + 1) : cellLetters(nearest);
    const double offset = at - lines[nearest];
    if (std::abs(offset) <= onLine + 1e-9)
        return "on " + name;
    return lengthText(std::abs(offset), d) + (offset > 0 ? " past " : " short of ") + name;
}

} // namespace

std::string gridOffsetText(const FieldPoint& point, const FieldDimensions& d) {
    const std::uint32_t step = gridStepOf(d);
    // Numbers count from the +z side (positive `across`), letters from the -x end.
    const std::vector<GridSpan> across = gridCells(d.gridWidth, step);
    const std::string fromNumbered =
        offsetFrom(linesFrom(across, true), d.gridWidth / 2.0 - point.across, true, d);
    const std::vector<GridSpan> along = gridCells(d.gridLength, step);
    const std::string fromLettered =
        offsetFrom(linesFrom(along, false), point.along + d.gridLength / 2.0, false, d);
    if (fromNumbered.empty() || fromLettered.empty())
        return fromNumbered + fromLettered;
    return fromNumbered + ", " + fromLettered;
}
