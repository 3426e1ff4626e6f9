/*
 * Answers questions about a stance from one table, read by the enum's value and searched by key
 * for the way back.
 */
#include "model/Lane.h"

#include "model/FieldSpace.h"
#include "model/Units.h"

#include <cstring>

namespace {

struct StanceEntry {
    const char* name;
    const char* key;
    double eyeMeters;
};

// Rows must stand in the order of Stance: entry and stanceFromKey convert between value and row by
// position.
const StanceEntry stances[stanceCount] = {
    {"Standing", "standing", 1.6}, {"Kneeling", "kneeling", 1.0}, {"Prone", "prone", 0.3}};


const StanceEntry& entry(Stance stance) {
    return stances[static_cast<int>(stance) % stanceCount];
}

} // namespace

double eyeHeightMeters(Stance stance) {
    return entry(stance).eyeMeters;
}

float eyeHeightInScene(Stance stance) {
    return static_cast<float>(entry(stance).eyeMeters * meters().scale * fieldSpace::sceneScale);
}

const char* stanceName(Stance stance) {
    return entry(stance).name;
}

const char* stanceKey(Stance stance) {
    return entry(stance).key;
}

// Without a match, `stance` keeps the value it had.
bool stanceFromKey(const char* key, Stance& stance) {
    for (int i = 0; i < stanceCount; ++i)
        if (std::strcmp(stances[i].key, key) == 0) {
            stance = static_cast<Stance>(i);
            return true;
        }
    return false;
}
