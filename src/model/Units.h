#pragma once

#include <cstdint>

struct FieldDimensions;

// The units a layout is measured in. `scale` is the scene length of one unit
// before the scene's scale (a yard is 20, so a foot is a third of that);
// `storedScale` is the value layout files keep for the unit. They differ for
// feet only: files have always marked feet with 6.0 and placed their bunkers
// 1.8 scene lengths a foot, and still do.
struct FieldUnit {
    const char* name;         // as the dimension dialogs show it
    const char* abbreviation; // as the status bar and the sheet write it
    float scale;
    float storedScale;
    int labelStep;                 // units between the sheet's edge labels
    std::uint32_t defaultGridStep; // units between grid lines unless the layout chooses
};

// Yards, meters and feet.
const FieldUnit* fieldUnitsBegin();
const FieldUnit* fieldUnitsEnd();

// The unit whose scale (in the program) is exactly this one, or null.
const FieldUnit* fieldUnitOf(float scale);
// The unit a file's stored scale marks, or null.
const FieldUnit* fieldUnitStoredAs(float storedScale);

// The unit of one meter, and of one foot, whatever the layout is measured in.
const FieldUnit& meters();
const FieldUnit& feet();

// A length in one unit expressed in another.
double convertLength(double value, const FieldUnit& from, const FieldUnit& to);

// The grid steps a layout may choose, in its unit.
constexpr std::uint32_t gridStepChoices[] = {1, 5, 10};
// Units between the grid's lines: the layout's choice, else its unit's default.
std::uint32_t gridStepOf(const FieldDimensions& dimensions);
