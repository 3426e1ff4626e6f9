/*
 * Plain values whose defaults show the yard lines, solid and smoothly shaded, without terrain, sky
 * or shadows.
 */
#pragma once

// What View Options shows and sets.
struct ViewSettings {
    bool terrainVisible = false;
    bool fiftyYardLineVisible = true;
    bool yardLinesVisible = true;
    bool skyBoxVisible = false;
    bool centreYardLineVisible = true;
    bool shadowsEnabled = false;
    bool gouraudShading = true;
    bool textureMapping = true;
    // Not read by reapplyViewSettings.
    bool solidView = true;
};

struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};

