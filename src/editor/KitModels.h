#pragma once

#include "kits/KitShelf.h"
#include "scene/SceneSync.h"
#include "tools/ToolContext.h"

// What placing takes from the kits: the palette's chosen item; a model can be
// drawn when a mounted kit holds it.
class KitModels : public ModelChoice {
public:
    explicit KitModels(const KitShelf& kits) : kits(kits) {}
    std::optional<std::string> chosenModel() const override {
        const KitItem* item = kits.chosenItem();
        if (!item)
            return std::nullopt;
        return item->modelName;
    }
    bool canShow(const std::string& mesh) const override { return SceneSync::canShow(mesh); }

private:
    const KitShelf& kits;
};
