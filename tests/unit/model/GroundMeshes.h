#pragma once

#include "model/FieldSpace.h"
#include "model/GroundShape.h"
#include "model/Units.h"

#include <array>
#include <cmath>
#include <vector>

// Small closed meshes made by the tests, in scene lengths about their origin.
using Mesh = std::vector<std::array<Vec3, 3>>;

// Scene lengths of one meter.
inline float meter() {
    return meters().scale * fieldSpace::sceneScale;
}

// A ring of `corners` on the ground lifted into a prism of `height`: its top,
// its bottom wound the other way and its upright sides (seen edge on from above).
inline Mesh prism(const std::vector<Vec3>& corners, float height) {
    Mesh mesh;
    const Vec3 up{0, height, 0};
    for (std::size_t i = 1; i + 1 < corners.size(); ++i) {
        mesh.push_back({corners[0] + up, corners[i] + up, corners[i + 1] + up});
        mesh.push_back({corners[0], corners[i + 1], corners[i]});
    }
    for (std::size_t i = 0; i < corners.size(); ++i) {
        const Vec3& a = corners[i];
        const Vec3& b = corners[(i + 1) % corners.size()];
        mesh.push_back({a, b, b + up});
        mesh.push_back({a, b + up, a + up});
    }
    return mesh;
}

// A box `along` by `across` meters, its centre at (x, z) meters from the origin.
inline Mesh box(float along, float across, float x = 0, float z = 0) {
    const float m = meter(), hx = along / 2, hz = across / 2;
    return prism({{(x - hx) * m, 0, (z - hz) * m},
                  {(x + hx) * m, 0, (z - hz) * m},
                  {(x + hx) * m, 0, (z + hz) * m},
                  {(x - hx) * m, 0, (z + hz) * m}},
                 1.5f * m);
}

// A can: a 32-sided prism `across` meters wide.
inline Mesh can(float across) {
    std::vector<Vec3> corners;
    for (int k = 0; k < 32; ++k) {
        const float a = 6.2831853f * static_cast<float>(k) / 32;
        corners.push_back(
            {across / 2 * meter() * std::cos(a), 0, across / 2 * meter() * std::sin(a)});
    }
    return prism(corners, 1.6f * meter());
}

// A plus `span` meters across with arms `arm` wide: two boxes through each other.
inline Mesh plus(float span, float arm) {
    Mesh mesh = box(span, arm);
    const Mesh crossing = box(arm, span);
    mesh.insert(mesh.end(), crossing.begin(), crossing.end());
    return mesh;
}
