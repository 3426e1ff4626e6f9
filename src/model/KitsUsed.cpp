/*
 * Collects the distinct kits behind a layout's bunkers by asking kitOf once for each model, and
 * adds the layout's recorded kits when some model has none.
 */
#include "model/KitsUsed.h"

#include <algorithm>
#include <unordered_set>

std::vector<KitReference> kitsUsed(const Layout& layout, const KitOfModel& kitOf) {
    std::vector<KitReference> used;
    bool anyMissing = false;
    // Each model asked about once: a large layout has thousands of bunkers of a
    // few models.
    std::unordered_set<std::string> asked;
    for (const Bunker& bunker : layout.bunkers()) {
        if (!asked.insert(bunker.mesh).second)
            continue;
        const std::optional<KitReference> kit = kitOf(bunker.mesh);
        if (!kit)
            anyMissing = true;
        else if (std::find(used.begin(), used.end(), *kit) == used.end())
            used.push_back(*kit);
    }
    if (anyMissing)
        for (const KitReference& recorded : layout.kits) {
            // Compared by file alone, so a recorded kit whose name differs from the loaded one's
            // is not listed twice.
            const bool loadedNow =
                std::any_of(used.begin(), used.end(),
                            [&](const KitReference& k) { return k.file == recorded.file; });
            if (!loadedNow)
                used.push_back(recorded);
        }
    return used;
}
