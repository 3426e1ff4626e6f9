/*
 * Describes the program's dialogs as data: a number, a title, a size, a placement and a list of
 * controls with their places. Each public function keeps its table in a local static, built on the
 * first call and handed out by const reference, so a caller may hold on to it but cannot alter it.
 * The two field dialogs share one helper, which keeps their controls alike. Control ids are unique
 * only within a table: 1017 is the Set button in the view options but the Grid Step list in the
 * field dialogs.
 */
#include "ui/DialogTemplate.h"

#include "platform/Dialog.h"

#include <OgrePrerequisites.h>

namespace {
using K = ControlKind;
// The info boxes' one button answers as Escape does.
constexpr int closeButton = static_cast<int>(dialogCommand::Cancel);

#define TARVEX_TEXT(x) #x
// The extra step is needed because # turns its argument into text without expanding it.
// TARVEX_TEXT(OGRE_VERSION_MAJOR) alone would give the macro's name; going through this macro
// expands it to its number first. The compiler then joins the neighbouring literals, so numbers 4,
// 5 and 6 would read "4.5.6".
#define TARVEX_NUMBER_TEXT(x) TARVEX_TEXT(x)
// The version of the engine the program runs with (its library carries the same number).
constexpr const char* engineVersion = TARVEX_NUMBER_TEXT(OGRE_VERSION_MAJOR) "." TARVEX_NUMBER_TEXT(
    OGRE_VERSION_MINOR) "." TARVEX_NUMBER_TEXT(OGRE_VERSION_PATCH);
} // namespace

// Each control's four numbers are its left, top, width and height, in the dialog's own units. The
// Field Options frame at 16, 18 with size 81 by 76 therefore reaches 97 across and 94 down, and
// its last check box, ending at 91, still fits inside. The edits 1018, 1019 and 1020 are red,
// green and blue in that order, as the letters beneath them show.
const DialogTemplate& viewOptionsTemplate() {
    static const DialogTemplate dialog{
        112,
        "View Options",
        223,
        150,
        DialogPlacement::ScreenCentre,
        {
            {K::GroupBox, 0, "Field Options", 16, 18, 81, 76},
            {K::CheckBox, 1001, "Terrain", 25, 29, 46, 11},
            {K::CheckBox, 1002, "Yard Lines", 25, 43, 48, 8},
            {K::CheckBox, 1003, "SkyBox", 25, 56, 43, 8},
            {K::CheckBox, 1004, "50 Yard Line", 25, 69, 54, 8},
            {K::CheckBox, 1009, "Center Yard Line", 25, 81, 69, 10},
            {K::GroupBox, 0, "Graphic Options", 104, 18, 106, 76},
            {K::CheckBox, 1005, "Shadows", 113, 27, 45, 10},
            {K::CheckBox, 1006, "Gouraud Shading", 113, 39, 66, 9, true},
            {K::CheckBox, 1007, "Texture Mapping", 113, 50, 70, 10, true},
            {K::CheckBox, 1008, "Solid View", 113, 61, 47, 10},
            {K::Label, 0, "Renderer:", 108, 78, 32, 8},
            {K::Combo, 1022, "", 143, 76, 57, 34},
            {K::GroupBox, 0, "Graphic Settings", 15, 98, 193, 36},
            {K::Label, 0, "Background Color", 20, 113, 58, 8},
            {K::DigitsEdit, 1018, "", 78, 110, 20, 12},
            {K::DigitsEdit, 1019, "", 102, 110, 20, 12},
            {K::DigitsEdit, 1020, "", 125, 110, 20, 12},
            {K::Label, 0, "R", 85, 123, 8, 8},
            {K::Label, 0, "G", 108, 123, 8, 8},
            {K::Label, 0, "B", 132, 123, 8, 8},
            {K::Button, 1017, "Set", 152, 110, 20, 12},
        }};
    return dialog;
}

// The Close button is centred: (186 - 50) / 2 = 68. The picture ends at 33 + 50 = 83, just above
// the button's top at 87, so a taller picture needs the button and the dialog's height moved too.
const DialogTemplate& engineInfoTemplate() {
    static const DialogTemplate dialog{113,
                                       "OGRE Info",
                                       186,
                                       106,
                                       DialogPlacement::ScreenCentre,
                                       {
                                           {K::Label, 0, "OGRE Info", 72, 7, 40, 8},
                                           {K::Label, 0, "Version:", 7, 14, 28, 8},
                                           {K::Label, 0, engineVersion, 37, 15, 60, 8},
                                           {K::Label, 0, "https://www.ogre3d.org", 7, 24, 170, 8},
                                           {K::Picture, 0, "engine_logo.png", 23, 33, 137, 50},
                                           {K::DefaultButton, closeButton, "Close", 68, 87, 50, 14},
                                       }};
    return dialog;
}

// The version here is a literal to be changed by hand, unlike the engine's, which follows the
// library's headers.
const DialogTemplate& productInfoTemplate() {
    static const DialogTemplate dialog{116,
                                       "Tarvex Info",
                                       186,
                                       106,
                                       DialogPlacement::ScreenCentre,
                                       {
                                           {K::Label, 0, "Tarvex Info", 43, 7, 50, 8},
                                           {K::Label, 0, "Version:", 18, 17, 28, 8},
                                           {K::Label, 0, "v1.2.3", 48, 18, 26, 8},
                                           {K::Label, 0, "tarvex.example.org", 77, 17, 100, 8},
                                           {K::Picture, 0, "product_logo.png", 18, 28, 147, 47},
                                           {K::Label, 0, "quellmark.example.com", 38, 75, 120, 8},
                                           {K::DefaultButton, closeButton, "Close", 68, 87, 50, 14},
                                       }};
    return dialog;
}

namespace {

// Only the number, the caption and the placement differ between the two field dialogs, so a
// control changed here changes in both. Label 1018 starts empty and is the one label with an id of
// its own. It fills the strip from 92 to 102, between the Options frame, which ends at 57 + 32 =
// 89, and the buttons at 107, so there is no room for a second line without moving the buttons.
DialogTemplate dimensionsTemplate(int id, const char* caption, DialogPlacement placement) {
    return DialogTemplate{id,
                          caption,
                          214,
                          135,
                          placement,
                          {
                              {K::DefaultButton, 1, "OK", 49, 107, 50, 14},
                              {K::Button, 2, "Cancel", 113, 107, 50, 14},
                              {K::GroupBox, 0, "Field Dimensions", 16, 16, 87, 39},
                              {K::Label, 0, "Width", 21, 28, 20, 8},
                              {K::DigitsEdit, 1012, "", 44, 28, 44, 12},
                              {K::Label, 0, "Length", 19, 41, 23, 8},
                              {K::DigitsEdit, 1013, "", 44, 40, 44, 12},
                              {K::GroupBox, 0, "Grid Dimensions", 110, 16, 86, 38},
                              {K::Label, 0, "Width", 115, 27, 20, 8},
                              {K::DigitsEdit, 1014, "", 138, 27, 44, 12},
                              {K::Label, 0, "Length", 113, 40, 23, 8},
                              {K::DigitsEdit, 1015, "", 138, 39, 44, 12},
                              {K::GroupBox, 0, "Options", 17, 57, 178, 32},
                              {K::Label, 0, "Measurement", 23, 71, 44, 8},
                              {K::Combo, 1016, "", 69, 70, 48, 37},
                              {K::Label, 0, "Grid Step", 124, 71, 34, 8},
                              {K::Combo, 1017, "", 158, 70, 30, 37},
                              {K::Label, 1018, "", 17, 92, 178, 10},
                          }};
}

} // namespace

// Opens at the top left of its owner's client area, where the other dialogs are centred on the
// screen.
const DialogTemplate& newFieldTemplate() {
    static const DialogTemplate dialog =
        dimensionsTemplate(120, "Create New Field", DialogPlacement::OwnerClientTopLeft);
    return dialog;
}

// Has its own static copy of the shared table, so the two field dialogs can be used side by side
// under their separate numbers, 120 and 122.
const DialogTemplate& resizeFieldTemplate() {
    static const DialogTemplate dialog = dimensionsTemplate(
        122, "Resize Field & Grid Dimensions And Options", DialogPlacement::ScreenCentre);
    return dialog;
}
