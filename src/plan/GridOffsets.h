#pragma once

#include "model/FieldCoordinates.h"
#include "model/FieldDimensions.h"

#include <string>

// Where a crew finds a point from the grid's lines, as "3.0 ft past line 6,
// 4.0 ft short of C": first from the nearest line across the field, then from
// the nearest line along it, in the layout's unit.
//
// Every line is named after the cell that begins at it, counted from the edge
// the cells are counted from: lines across the length take the letter of the
// cell after them from the A end (the grid's edge there is "A"), lines along the
// length the number of the cell after them from the 1 side (written "line 1").
// The grid's far edge, where no cell begins, takes the next name in the run.
// "past" is further from the A end or the 1 side than the line, "short of"
// nearer; "on C" within a twentieth of a unit. Halfway between two lines the
// point is measured past the nearer one to that edge. An axis without grid
// lines is left out.
std::string gridOffsetText(const FieldPoint& point, const FieldDimensions& dimensions);
