#pragma once

#include "lanes/LineOfSight.h"

#include <vector>

// A closed box model standing on the ground about its origin: 12 triangles, wound outwards.
inline std::vector<Triangle> boxModel(float halfX, float halfZ, float height) {
    const auto corner = [&](int i) {
        return Vec3{i & 1 ? halfX : -halfX, i & 2 ? height : 0, i & 4 ? halfZ : -halfZ};
    };
    // Each face's corners counter-clockwise seen from outside.
    const int faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
    std::vector<Triangle> triangles;
    for (const auto& f : faces) {
        triangles.push_back({corner(f[0]), corner(f[1]), corner(f[2])});
        triangles.push_back({corner(f[0]), corner(f[2]), corner(f[3])});
    }
    return triangles;
}
