/*
 * Answers footprint lookups from a map in memory, so a test that needs only bunker codes loads no
 * kit; the entries leave a footprint's other fields at their defaults.
 */
#pragma once

#include "shapes/Footprint.h"

#include <map>
#include <string>

// Footprints with the codes a kit's bunker table would give; null for models
// it does not name.
class CodedFootprints : public FootprintSource {
public:
    const Footprint* footprint(const std::string& mesh) override {
        const auto found = footprints.find(mesh);
        // The pointer aims into the map's own entry, so it is good only while this object lives.
        return found == footprints.end() ? nullptr : &found->second;
    }
    std::map<std::string, Footprint> footprints{{"Snake.mesh", coded("SB")},
                                                {"MiniDorito.mesh", coded("SD")},
                                                {"Dorito.mesh", coded("MD")},
                                                {"Can.mesh", coded("")},
                                                {"Brick.mesh", coded("Br")}};

private:
    static Footprint coded(const std::string& code) {
        Footprint footprint;
        footprint.code = code;
        return footprint;
    }
};
