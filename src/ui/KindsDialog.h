#pragma once

#include "exchange/JsonLayout.h"
#include "exchange/ModelCatalogue.h"

#include <optional>

class QWidget;

// What the kinds dialog was answered with: the field the list stands on and each
// kind's model (a missing model when none is chosen).
struct KindsChoice {
    FieldDimensions field;
    KindModels kinds;
};

// Import Layout's question for a JSON list: the field's size (the default
// exchange field first) and, for each kind found, a model of the loaded kits by
// its shown name or "Missing model", the last choice for that kind offered
// first. Nothing when cancelled; the choices are remembered when answered.
std::optional<KindsChoice> askKinds(const JsonKinds& found, const ModelCatalogue& catalogue,
                                    QWidget* owner);

// The kinds last chosen, as Export Layout maps models back to them.
KindModels rememberedKinds();
