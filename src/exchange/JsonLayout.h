#pragma once

#include "exchange/ExchangeRead.h"
#include "exchange/KindsMap.h"

#include <string_view>

// The list other tournament tools exchange: an array of objects, one per bunker,
//   {"bunkerID": 3, "xPosition": -12.5, "yPosition": 0, "zPosition": 4.25,
//    "xRotation": 0, "yRotation": 90, "zRotation": 0}
// the kind of bunker, meters about the field's centre (x along the length with
// the 50 at x = 0, z across, y up) and degrees (only yRotation turns a bunker on
// the ground; the others are read as numbers and passed over).

// The kinds a list names, each once in ascending order, with how many bunkers
// are of each; the reason in `error` for a file that is not such a list.
struct JsonKinds {
    std::vector<std::pair<Kind, std::size_t>> kinds;
    std::string error;
};
JsonKinds kindsInJsonList(std::string_view text);

// The layout the list holds on `field`, each kind's bunkers of the kind's model.
// Refused, naming the entry, for a kind the mapping lacks.
ExchangeRead readJsonLayout(std::string_view text, const KindModels& kinds,
                            const FieldDimensions& field);

// The list of the layout's bunkers, each model written as the kind the mapping gives it.
ExchangeWritten writeJsonLayout(const Layout& layout, const KindModels& kinds);
