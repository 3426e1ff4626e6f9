#pragma once

#include <string>

// How a size in a kit's bunker table came to be known.
enum class SizeSource { Unknown, Measured, Listed, Estimate };

// What the sport calls a kit's item and how big the real bunker is, from the
// kit's bunker table ("bunkers.csv"). Lengths in meters; 0 for an item the
// table does not name.
struct BunkerFacts {
    std::string code;   // "SD"
    std::string family; // "small dorito"
    double longSide = 0;
    double shortSide = 0;
    double height = 0;
    SizeSource footprintSource = SizeSource::Unknown;
    SizeSource heightSource = SizeSource::Unknown;
    bool known() const { return !code.empty() || !family.empty(); }
};
