#pragma once

#include <cstdint>
#include <vector>

// Menu 106, the toolbar and the string table of tool names.

namespace command {
constexpr std::uint32_t Open = 57601;
constexpr std::uint32_t New = 57600;
constexpr std::uint32_t Save = 57603;
constexpr std::uint32_t SaveAs = 40004;
constexpr std::uint32_t LoadFieldKit = 40044;
constexpr std::uint32_t Exit = 40006;
constexpr std::uint32_t Delete = 40011;
constexpr std::uint32_t SelectNone = 40013;
constexpr std::uint32_t MirrorField = 40046;
constexpr std::uint32_t ResizeField = 40049;
constexpr std::uint32_t ViewTop = 40017;
constexpr std::uint32_t ViewFirstPerson = 40018;
constexpr std::uint32_t ViewPerspective = 40019;
constexpr std::uint32_t ResetView = 40047;
constexpr std::uint32_t Options = 40021;
constexpr std::uint32_t SaveScreenShot = 40026;
constexpr std::uint32_t Help = 40022;
constexpr std::uint32_t OgreInfo = 40023;
constexpr std::uint32_t TvxInfo = 40043;
constexpr std::uint32_t Undo = 40101;
constexpr std::uint32_t Redo = 40102;
constexpr std::uint32_t SelectAll = 40103;
constexpr std::uint32_t Duplicate = 40104;
constexpr std::uint32_t MirrorSelection = 40105;
constexpr std::uint32_t OpenRecent = 40106;
constexpr std::uint32_t ExportPlan = 40107;
constexpr std::uint32_t ViewPlan = 40108;
constexpr std::uint32_t ClearMeasurements = 40109;
constexpr std::uint32_t Snap = 40110;
constexpr std::uint32_t Properties = 40111;
constexpr std::uint32_t ClearLanes = 40112;
constexpr std::uint32_t ShowSeen = 40113;
constexpr std::uint32_t EyeHeight = 40114;
constexpr std::uint32_t ExportPackage = 40118;
// One after another, in the order of `Stance`.
constexpr std::uint32_t Standing = 40115;
constexpr std::uint32_t Kneeling = 40116;
constexpr std::uint32_t Prone = 40117;
} // namespace command

struct MenuItem {
    const char* text; // null for a separator
    std::uint32_t id;
    const char* shortcut = nullptr; // in QKeySequence's portable form
    const char* otherShortcut = nullptr;
};

struct MenuPopup {
    const char* title;
    std::vector<MenuItem> items;
};

const std::vector<MenuPopup>& mainMenu();
// The menu's item of a command, or null.
const MenuItem* menuItem(std::uint32_t id);

struct ToolbarButton {
    int image; // index into the toolbar strip; -1 for a separator
    std::uint32_t command;
};

const std::vector<ToolbarButton>& toolbarButtons();

// The string table: a tool's name by its command id, or null.
const char* toolName(std::uint32_t commandId);
bool isToolCommand(std::uint32_t commandId);
