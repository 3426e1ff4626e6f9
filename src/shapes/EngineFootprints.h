#pragma once

#include "kits/BunkerTable.h"
#include "shapes/Footprint.h"

#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>

namespace Ogre {
class Archive;
}

// Footprints of the models that the running engine finds in a resource group
// (the editor's kits, or those a HeadlessKits mounted): each mesh is read once.
// The colour is the mean of the vertex colours where the material takes its
// colour from them, else the mean of the first texture, else the material's
// diffuse colour.
class EngineFootprints : public FootprintSource {
public:
    explicit EngineFootprints(std::string group);
    const Footprint* footprint(const std::string& mesh) override;

    // Models that were missing are looked for again (a kit was loaded).
    void forgetMissing() {
        for (auto entry = cache_.begin(); entry != cache_.end();)
            entry = entry->second ? std::next(entry) : cache_.erase(entry);
    }

private:
    std::optional<Footprint> read(const std::string& mesh);
    void creditKit(const std::string& mesh, Footprint& footprint);

    std::string group_;
    std::unordered_map<std::string, std::optional<Footprint>> cache_;
    // What each kit archive says of itself and of its models.
    struct KitCredit {
        std::string name, author;
        BunkerTable table;
    };
    std::map<const Ogre::Archive*, KitCredit> kits_;
    static KitCredit creditOf(const Ogre::Archive& archive);
};
