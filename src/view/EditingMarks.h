#pragma once

#include <cstdint>

// What the editor draws for editing only (tapes, lanes and the seen ground,
// warning rings, the selection band, the underlay and its pins) carries this
// visibility flag alone: a published render's viewport leaves it out.
constexpr std::uint32_t editingMarkFlag = 1u << 30;
