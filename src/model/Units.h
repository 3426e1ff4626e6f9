#pragma once

// The units a layout is measured in. The scale is the scene length of one unit
// before the scene's scale, bit for bit as layout files store it.
struct FieldUnit {
    const char* name;         // as the dimension dialogs show it
    const char* abbreviation; // as the sheet labels it
    float scale;
    int labelStep; // units between the sheet's edge labels
};

// Yards, meters and feet.
const FieldUnit* fieldUnitsBegin();
const FieldUnit* fieldUnitsEnd();

// The unit whose scale is exactly this one, or null.
const FieldUnit* fieldUnitOf(float scale);

// The unit of one meter, whatever the layout is measured in.
const FieldUnit& meters();
