#pragma once

#include "engine/HeadlessKits.h"
#include "model/FieldSpace.h"
#include "model/Layout.h"
#include "shapes/EngineFootprints.h"

#include <cmath>
#include <memory>
#include <string>

// The staged default kit on a headless engine, made once per test process (an
// engine is one per process).
inline EngineFootprints& defaultKitFootprints() {
    static HeadlessKits engine(std::string(TARVEX_STAGE_BIN) + "/../fieldkits");
    static EngineFootprints footprints(HeadlessKits::group());
    return footprints;
}

// Scene lengths of one yard.
constexpr float yard = 20 * fieldSpace::sceneScale;

// A bunker `along` yards from the 50 (negative: the left half) and `across`
// yards from the centre line (negative: towards the top), turned by `degrees`.
inline Bunker bunkerAt(const std::string& mesh, float along, float across, float degrees = 0) {
    return {0,
            mesh,
            {fieldSpace::centreX + along * yard, 0, fieldSpace::centreZ + across * yard},
            yawRotation(degrees * 3.14159265f / 180)};
}

inline void place(Layout& layout, const Bunker& bunker) {
    layout.place(bunker.mesh, {bunker.position, bunker.orientation});
}
