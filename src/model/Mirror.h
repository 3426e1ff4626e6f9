#pragma once

#include "model/Layout.h"

#include <optional>
#include <vector>

// The bunker reflected across the 50-yard line: its position mirrored, and its
// heading too (a bunker turned by +a comes out turned by -a), its label marked
// as the mirror's.
Bunker mirroredAcrossFifty(const Bunker& bunker);
// A point of the scene reflected across the 50-yard line.
Vec3 mirroredAcrossFifty(const Vec3& point);

// Mirror Field: copies of every bunker of the occupied half, reflected onto the
// other half. Nothing when both halves (or neither) hold bunkers.
std::optional<std::vector<Bunker>> mirrorFieldCopies(const Layout& layout);

// Mirror Selection: copies of the given bunkers reflected across the 50,
// whatever stands on the other half.
std::vector<Bunker> mirrorCopies(const Layout& layout, const std::vector<BunkerId>& ids);
