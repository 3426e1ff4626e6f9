#pragma once

#include "lanes/LineOfSight.h"

#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// The triangles of the models that the running engine finds in a resource
// group, at the bunkers' scale and in the model's own frame: what blocks a
// line of sight. Each mesh is read once; null for a model no kit provides.
class EngineSolids {
public:
    explicit EngineSolids(std::string group);
    const std::vector<Triangle>* triangles(const std::string& mesh);

    // Models that were missing are looked for again (a kit was loaded).
    void forgetMissing() {
        for (auto entry = cache_.begin(); entry != cache_.end();)
            entry = entry->second ? std::next(entry) : cache_.erase(entry);
    }

private:
    std::optional<std::vector<Triangle>> read(const std::string& mesh);

    std::string group_;
    std::unordered_map<std::string, std::optional<std::vector<Triangle>>> cache_;
};
