#include "model/KitsUsed.h"

#include <algorithm>
#include <unordered_map>

std::vector<KitReference> kitsUsed(const Layout& layout, const KitOfModel& kitOf) {
    std::vector<KitReference> used;
    bool anyMissing = false;
    std::unordered_map<std::string, std::optional<KitReference>> known;
    for (const Bunker& bunker : layout.bunkers()) {
        auto found = known.find(bunker.mesh);
        if (found == known.end())
            found = known.emplace(bunker.mesh, kitOf(bunker.mesh)).first;
        if (!found->second)
            anyMissing = true;
        else if (std::find(used.begin(), used.end(), *found->second) == used.end())
            used.push_back(*found->second);
    }
    if (anyMissing)
        for (const KitReference& recorded : layout.kits) {
            const bool loadedNow = std::any_of(used.begin(), used.end(), [&](const KitReference& k) {
                return k.file == recorded.file;
            });
            if (!loadedNow)
                used.push_back(recorded);
        }
    return used;
}
