/*
 * Works out grid line offsets along an axis, the cells between them and the labels beside them.
 * gridLabels does this for both axes in field units and converts each place to the scene as it
 * adds the label; its distances and cells both rest on gridLineOffsets, so they agree with the
 * lines. keptApart works on view points, where an earlier point wins over a later one, so the
 * order in which labels are built decides which survive.
 */
#include "model/GridLines.h"

#include "model/FieldCoordinates.h"
#include "model/Units.h"

#include <algorithm>
#include <cmath>

namespace {

// More lines than any field has along one axis: a grid that would need more
// is drawn as none rather than as a solid sheet of lines.
constexpr double maxLinesPerAxis = 2000;

// 0, +step, -step, +2 step …: the order in which distance labels give way.
std::vector<double> middleOutwards(std::vector<double> offsets) {
    std::stable_sort(offsets.begin(), offsets.end(), [](double a, double b) {
        // Equal distances put the positive side first: -10, 0, 10 becomes 0, 10, -10.
        return std::fabs(a) < std::fabs(b) || (std::fabs(a) == std::fabs(b) && a > b);
    });
    return offsets;
}

std::string distanceText(double offset, const FieldDimensions& dimensions) {
    // The sign is dropped, so lines at -10 and 10 both read "10".
    std::string text = std::to_string(std::llround(std::fabs(offset)));
    // The unit is said once, at the 50 and at the centre line.
    if (offset == 0)
        if (const FieldUnit* unit = fieldUnitOf(dimensions.unitScale))
            text += std::string(" ") + unit->abbreviation;
    return text;
}

} // namespace

std::vector<double> gridLineOffsets(std::uint32_t extent, std::uint32_t step) {
    if (step == 0)
        return {};
    const double half = extent / 2.0;
    // Extent 25 and step 10 give half 12.5 and outermost 1: lines at -10, 0 and 10. Extent 0 still
    // gives the line at 0.
    const double outermost = std::floor(half / step);
    if (outermost > maxLinesPerAxis / 2)
        return {};
    std::vector<double> offsets;
    const auto count = static_cast<long long>(outermost);
    for (long long k = -count; k <= count; ++k)
        offsets.push_back(static_cast<double>(k) * step);
    return offsets;
}

std::vector<GridSpan> gridCells(std::uint32_t extent, std::uint32_t step) {
    if (extent == 0)
        return {};
    const double half = extent / 2.0;
    std::vector<double> edges{-half};
    // A line on the edge itself is left out, or it would close a cell of no width. Extent 25 and
    // step 10 give edges -12.5, -10, 0, 10, 12.5; without lines the whole extent is one cell.
    for (double offset : gridLineOffsets(extent, step))
        if (offset > -half && offset < half)
            edges.push_back(offset);
    edges.push_back(half);
    std::vector<GridSpan> cells;
    for (std::size_t i = 1; i < edges.size(); ++i)
        cells.push_back({edges[i - 1], edges[i]});
    return cells;
}

std::string cellLetters(std::size_t index) {
    std::string letters;
    // There is no letter for zero, so n counts from 1 and loses 1 before each division: index 27
    // gives n = 28, "B", then n = 1, "A", hence "AB".
    for (std::size_t n = index + 1; n > 0; n = (n - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

std::vector<GridLabel> gridLabels(const FieldDimensions& d) {
    const double unit = sceneLengthOfUnit(d);
    // Written as a negation so that NaN is turned away too.
    if (!(unit > 0) || !std::isfinite(unit))
        return {};
    const std::uint32_t step = gridStepOf(d);
    // Beyond the field and the grid, whichever reaches further.
    const double sideline = std::max(d.fieldWidth, d.gridWidth) / 2.0;
    const double endLine = std::max(d.fieldLength, d.gridLength) / 2.0;
    auto point = [&d](double along, double across) { return scenePointOf({along, across}, d); };

    std::vector<GridLabel> labels;
    for (double along : middleOutwards(gridLineOffsets(d.gridLength, step)))
        labels.push_back({GridLabelKind::FromFifty, distanceText(along, d), point(along, -sideline),
                          point(along, -sideline - 1)});
    for (double across : middleOutwards(gridLineOffsets(d.gridWidth, step)))
        labels.push_back({GridLabelKind::FromCentre, distanceText(across, d),
                          point(endLine, across), point(endLine + 1, across)});
    const std::vector<GridSpan> lengthCells = gridCells(d.gridLength, step);
    for (std::size_t i = 0; i < lengthCells.size(); ++i) {
        const double middle = (lengthCells[i].from + lengthCells[i].to) / 2;
        labels.push_back({GridLabelKind::Letter, cellLetters(i), point(middle, sideline),
                          point(middle, sideline + 1)});
    }
    const std::vector<GridSpan> widthCells = gridCells(d.gridWidth, step);
    for (std::size_t i = 0; i < widthCells.size(); ++i) {
        // Cells ascend, so they are read from the back to give 1 to the one at the +z side.
        const GridSpan& cell = widthCells[widthCells.size() - 1 - i];
        const double middle = (cell.from + cell.to) / 2;
        labels.push_back({GridLabelKind::Number, std::to_string(i + 1), point(-endLine, middle),
                          point(-endLine - 1, middle)});
    }
    return labels;
}

std::vector<bool> keptApart(const std::vector<std::optional<ViewPixel>>& points, double least) {
    std::vector<bool> kept(points.size(), false);
    std::vector<ViewPixel> taken;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!points[i])
            continue;
        const ViewPixel p = *points[i];
        // Measured against kept points alone: at 0, 6 and 12 with least 10, the 6 goes and the 12
        // stays.
        const bool crowded = std::any_of(taken.begin(), taken.end(), [&](const ViewPixel& q) {
            return std::hypot(p.first - q.first, p.second - q.second) < least;
        });
        if (crowded)
            continue;
        kept[i] = true;
        taken.push_back(p);
    }
    return kept;
}
