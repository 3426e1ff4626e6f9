/*
 * Names the two sidelines by counting on which side of the centre line certain bunkers stand.
 * Beams are asked first, doritos only when the beams are absent or balance out, and fixed names
 * remain when neither leans.
 */
#include "model/FieldSides.h"

#include "model/FieldSpace.h"

#include <initializer_list>

namespace {

// Bunkers with one of the codes towards +z less those towards -z.
int leaning(const Layout& layout, const std::function<std::string(const std::string&)>& codeOf,
            std::initializer_list<const char*> codes) {
    int balance = 0;
    for (const Bunker& bunker : layout.bunkers()) {
        const std::string code = codeOf(bunker.mesh);
        bool counted = false;
        for (const char* wanted : codes)
            counted = counted || code == wanted;
        // One on the centre line leans nowhere.
        if (counted && bunker.position.z != fieldSpace::centreZ)
            balance += bunker.position.z > fieldSpace::centreZ ? 1 : -1;
    }
    return balance;
}

SidelineNames named(bool snakeAtPlusZ) {
    const std::string snake = "snake side", dorito = "dorito side";
    return snakeAtPlusZ ? SidelineNames{dorito, snake, true} : SidelineNames{snake, dorito, true};
}

} // namespace

SidelineNames sidelineNamesOf(const Layout& layout,
                              const std::function<std::string(const std::string&)>& codeOf) {
    // Two beams towards +z and one towards -z give 1: +z is the snake side. One each gives 0 and
    // falls through.
    if (const int snake = leaning(layout, codeOf, {"SB"}))
        return named(snake > 0);
    // Doritos mark the opposite sideline, so the test is reversed.
    if (const int doritos = leaning(layout, codeOf, {"SD", "MD"}))
        return named(doritos < 0);
    return {"far side", "near side", false};
}
