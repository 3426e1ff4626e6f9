#pragma once

#include "model/FieldDimensions.h"
#include "model/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Where the grid's lines stand along one axis, in units from the field's middle
// (the 50 or the centre line): 0 and every `step` outwards within the grid's
// `extent`, ascending. None for a step of 0 or more lines than any field has.
std::vector<double> gridLineOffsets(std::uint32_t extent, std::uint32_t step);

// The grid's cells along one axis between those lines, the outermost closed by
// the grid's edges; ascending.
struct GridSpan {
    double from = 0;
    double to = 0;
};
std::vector<GridSpan> gridCells(std::uint32_t extent, std::uint32_t step);

// A cell's letters as league layouts write them: "A" … "Z", "AA", "AB" …
std::string cellLetters(std::size_t index);

// What is written beside the field's edges: along the sideline at -z the
// distance of each line from the 50, along the end line at +x the distance
// from the centre line; the cells' letters along the sideline at +z, A at the
// -x end; their numbers along the end line at -x, 1 at the +z sideline.
enum class GridLabelKind { FromFifty, FromCentre, Letter, Number };

struct GridLabel {
    GridLabelKind kind;
    std::string text;
    Vec3 at;      // on the edge
    Vec3 outward; // one unit further from the field: the side the text stands on
};

// Each family in the order labels give way when they crowd: the 50 and the centre
// line first, then outwards; the cells from A and 1 on.
std::vector<GridLabel> gridLabels(const FieldDimensions& dimensions);

// Which of these view points (pixels; none where not shown) are kept when each
// must stand at least `least` from every one kept before it.
using ViewPixel = std::pair<double, double>;
std::vector<bool> keptApart(const std::vector<std::optional<ViewPixel>>& points, double least);
