#pragma once

#include "model/Geometry.h"
#include "plan/PlanOptions.h"
#include "shapes/Footprint.h"

#include <optional>

// Whether the way a model faces matters to a crew: a dorito's point, a wing's
// face, a temple's front. Known by the default kit's codes (SD, MD, Wg, GW, T,
// MT) or by a bunker table's family naming a dorito, a wing or a temple.
bool facingMatters(const Footprint& model);

// Where a bunker faces seen from above (its model's +z), a unit step in scene
// x and z; none when it looks straight up or down.
std::optional<std::pair<double, double>> facingOf(const Quat& orientation);

// Whether a bunker standing here carries its code on the labelled plan: on the
// left half and the 50, or everywhere.
bool carriesCode(CodesShown codes, const Vec3& position);
