#pragma once

#include <string>

// A scene node or object belongs to a bunker when its name holds "bunker_" or
// "node_bunker_"; no other object of the scene may carry such a name.
inline bool isBunkerName(const std::string& name) {
    return name.find("bunker_") != std::string::npos ||
           name.find("node_bunker_") != std::string::npos;
}
