#include "ui/MainMenu.h"

#include "shell/AppPaths.h"
#include "tools/ToolCommands.h"

namespace {
constexpr MenuItem separator{nullptr, 0};

struct ToolString {
    std::uint32_t id;
    const char* name;
};

const ToolString toolStrings[] = {
    {tool::RotateView, "Rotate View"}, {tool::MoveView, "Move View"},
    {tool::MoveObj, "Move Obj"},       {tool::RotateObj, "Rotate Obj"},
    {tool::SelectObj, "Select Obj"},   {tool::CreateObj, "Create Obj"},
    {tool::CloneObj, "Clone Obj"},     {tool::TapeMeasure, "Tape Measure"},
    {tool::Lane, "Lane"},
};
} // namespace

const MenuItem* menuItem(std::uint32_t id) {
    for (const MenuPopup& popup : mainMenu())
        for (const MenuItem& item : popup.items)
            if (item.text && item.id == id)
                return &item;
    return nullptr;
}

const std::vector<MenuPopup>& mainMenu() {
    using namespace command;
    static const std::vector<MenuPopup> menu = {
        {"&File",
         {{"Open", Open, "Ctrl+O"},
          {"Open Recent", OpenRecent},
          {"New", New, "Ctrl+N"},
          {"Save", Save, "Ctrl+S"},
          {"Save As", SaveAs, "Ctrl+Shift+S"},
          {"Export Plan...", ExportPlan},
          {"Export Package...", ExportPackage},
          separator,
          {"Load Field Kit", LoadFieldKit},
          separator,
          {"Exit", Exit, "Ctrl+Q"}}},
        {"&Edit",
         {{"Undo", Undo, "Ctrl+Z"},
          {"Redo", Redo, "Ctrl+Shift+Z", "Ctrl+Y"},
          separator,
          {"Lane", static_cast<std::uint32_t>(tool::Lane), "L"},
          {"Eye Height", EyeHeight},
          {"Show What Is Seen From Here", ShowSeen, "V"},
          {"Clear Lanes", ClearLanes},
          separator,
          {"Tape Measure", static_cast<std::uint32_t>(tool::TapeMeasure), "T"},
          {"Clear Measurements", ClearMeasurements},
          {"Snap", Snap},
          {"Properties", Properties, "Alt+Return"},
          separator,
          {"Delete", Delete, "Del"},
          {"Select All", SelectAll, "Ctrl+A"},
          {"Select None", SelectNone},
          {"Duplicate", Duplicate, "Ctrl+D"},
          separator,
          {"Mirror Field", MirrorField, "Ctrl+M"},
          {"Mirror Selection", MirrorSelection, "Ctrl+Shift+M"},
          {"Resize Field", ResizeField}}},
        {"&View",
         {{"Top", ViewTop, "F5"},
          {"First Person", ViewFirstPerson, "F6"},
          {"Perspective", ViewPerspective, "F7"},
          {"Plan View", ViewPlan, "F8"},
          separator,
          {"Reset View", ResetView, "Home"},
          separator,
          {"Options", Options}}},
        {"&Render", {{"Save ScreenShot", SaveScreenShot}}},
        {"&About", {{"Help", Help, "F1"}, separator, {"Ogre Info", OgreInfo}, {"TVX Info", TvxInfo}}},
    };
    return menu;
}

const std::vector<ToolbarButton>& toolbarButtons() {
    static const std::vector<ToolbarButton> buttons = {
        {0, tool::RotateView}, {1, tool::MoveView},  {-1, 0},
        {2, tool::MoveObj},    {3, tool::RotateObj}, {4, tool::SelectObj},
        {5, tool::CreateObj},  {6, tool::CloneObj},  {-1, 0},
        {7, tool::TapeMeasure}, {8, tool::Lane},
    };
    return buttons;
}

const char* toolName(std::uint32_t commandId) {
    for (const ToolString& entry : toolStrings)
        if (entry.id == commandId)
            return entry.name;
    return nullptr;
}

bool isToolCommand(std::uint32_t commandId) {
    return toolName(commandId) != nullptr;
}
