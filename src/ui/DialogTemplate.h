#pragma once

#include <vector>

// A dialog resource: caption, size and controls in dialog units.
enum class ControlKind {
    GroupBox,
    CheckBox,
    Label,
    DigitsEdit,
    Combo,
    Button,
    DefaultButton,
    Picture
};

struct ControlTemplate {
    ControlKind kind;
    int id;           // 0 for controls nobody addresses
    const char* text; // for a picture: the artwork file
    int x, y, width, height;
    bool disabled = false;
};

enum class DialogPlacement { ScreenCentre, OwnerClientTopLeft };

struct DialogTemplate {
    int id;
    const char* caption;
    int width, height;
    DialogPlacement placement;
    std::vector<ControlTemplate> controls;
};

const DialogTemplate& viewOptionsTemplate();
const DialogTemplate& engineInfoTemplate();
const DialogTemplate& productInfoTemplate();
const DialogTemplate& newFieldTemplate();
const DialogTemplate& resizeFieldTemplate();
