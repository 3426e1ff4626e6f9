#pragma once

#include <cstdint>

// The tools' commands: the toolbar's command ids.
namespace tool {
constexpr std::int32_t MoveObj = 40029;
constexpr std::int32_t RotateObj = 40030;
constexpr std::int32_t RotateView = 40031;
constexpr std::int32_t MoveView = 40034;
constexpr std::int32_t SelectObj = 40035;
constexpr std::int32_t CreateObj = 40039;
constexpr std::int32_t CloneObj = 40040;
constexpr std::int32_t TapeMeasure = 40041;
constexpr std::int32_t Lane = 40042;
} // namespace tool
