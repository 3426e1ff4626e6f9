#pragma once

#include <cstdint>

// A window message as the window procedures see it: the platform layer
// translates toolkit events into these, so the procedures stay toolkit-free.
struct Message {
    std::uint32_t id = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
};

namespace msg {
constexpr std::uint32_t Create = 0x0001;
constexpr std::uint32_t Destroy = 0x0002;
constexpr std::uint32_t Move = 0x0003;
constexpr std::uint32_t Size = 0x0005;
constexpr std::uint32_t Paint = 0x000F;
constexpr std::uint32_t Close = 0x0010;
constexpr std::uint32_t Quit = 0x0012;
constexpr std::uint32_t ShowWindow = 0x0018;
constexpr std::uint32_t Notify = 0x004E;
constexpr std::uint32_t InitDialog = 0x0110;
constexpr std::uint32_t KeyDown = 0x0100;
constexpr std::uint32_t Command = 0x0111;
constexpr std::uint32_t VScroll = 0x0115;
constexpr std::uint32_t MouseMove = 0x0200;
constexpr std::uint32_t LButtonDown = 0x0201;
constexpr std::uint32_t RButtonDown = 0x0204;
} // namespace msg

// Modifier flags carried in a mouse button message's wParam.
namespace mk {
constexpr std::uintptr_t Shift = 0x0004;
constexpr std::uintptr_t Control = 0x0008;
} // namespace mk

// Virtual-key codes carried in a KeyDown message's wParam.
namespace vk {
constexpr std::uintptr_t Escape = 0x1B;
constexpr std::uintptr_t Left = 0x25;
constexpr std::uintptr_t Up = 0x26;
constexpr std::uintptr_t Right = 0x27;
constexpr std::uintptr_t Down = 0x28;
constexpr std::uintptr_t Delete = 0x2E;
} // namespace vk

constexpr std::intptr_t packPoint(int low, int high) {
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(high & 0xFFFF) << 16) |
                                      static_cast<std::uint32_t>(low & 0xFFFF));
}
constexpr std::uint16_t lowWord(std::intptr_t v) {
    return static_cast<std::uint16_t>(v & 0xFFFF);
}
constexpr std::uint16_t highWord(std::intptr_t v) {
    return static_cast<std::uint16_t>((v >> 16) & 0xFFFF);
}

using WindowProc = std::intptr_t (*)(const Message&);
