#pragma once

#include "ModelData.h"

#include <functional>

// Reading a model runs in a child process within limits: a damaged file can
// make a reader allocate without end, never finish, or crash.
struct ReadLimits {
    unsigned memoryMiB = 1024; // beyond what the tool itself maps
    unsigned seconds = 30;
};

// The model `read` makes, read in a child process; a model refused with the
// reason when the child goes past a limit or dies.
ModelData readWithinLimits(const std::function<ModelData()>& read, const ReadLimits& limits = {});
