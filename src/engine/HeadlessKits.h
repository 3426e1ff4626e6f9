#pragma once

#include "engine/HeadlessEngine.h"

#include <string>
#include <vector>

// A headless engine that holds every kit archive (*.tvk) of some folders,
// enough to read their meshes and materials. Only one engine may exist in a
// process: the editor, which has its own, never makes one of these.
class HeadlessKits {
public:
    explicit HeadlessKits(const std::string& folder) : HeadlessKits(std::vector{folder}) {}
    // A model in kits of two folders comes from the earlier folder's.
    explicit HeadlessKits(const std::vector<std::string>& folders);

    // The resource group that holds the kits.
    static const char* group();
    // Archives of the folder that could not be mounted, with the engine's reason.
    const std::vector<std::string>& refused() const { return refused_; }

private:
    HeadlessEngine engine_;
    std::vector<std::string> refused_;
};
