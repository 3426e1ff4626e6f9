/*
 * Supplies the behaviour of the View Options dialog and of the info dialogs as sets of functions
 * that a DialogWindow calls. One table ties each check box to its stored flag and to the scene
 * method that applies it, and both toggling and showing the checks walk through it. Colours take
 * effect when the Set button is pressed, while a new renderer is handled as the dialog closes.
 */
#include "ui/InfoDialogs.h"

#include "ui/LayoutFiles.h"

#include "platform/Platform.h"
#include "shell/AppPaths.h"
#include "editor/EditorParts.h"

#include <cstdlib>

namespace {

// The numbers by which the dialog's controls are addressed; they have to agree with the dialog's
// own.
constexpr int rendererBox = 1022;
constexpr int setButton = 1017;
constexpr int colourEdits[3] = {1018, 1019, 1020};
const char* const restartQuestion = "You Selected A Different Rendering API That Will Take Effect "
                                    "When You Restart TVX, Would You Like To Restart TVX?";

// One check box: its control number, the stored flag it mirrors and the scene method that carries
// the flag out.
struct ViewSwitch {
    int control;
    bool ViewSettings::*flag;
    void (SceneView::*setter)(bool);
};

const ViewSwitch viewSwitches[] = {
    {1001, &ViewSettings::terrainVisible, &SceneView::showTerrain},
    {1002, &ViewSettings::yardLinesVisible, &SceneView::showYardLines},
    {1003, &ViewSettings::skyBoxVisible, &SceneView::showSkyBox},
    {1004, &ViewSettings::fiftyYardLineVisible, &SceneView::showFiftyYardLine},
    {1005, &ViewSettings::shadowsEnabled, &SceneView::enableShadows},
    {1006, &ViewSettings::gouraudShading, &SceneView::enableGouraudShading},
    {1007, &ViewSettings::textureMapping, &SceneView::showSolid},
    {1008, &ViewSettings::solidView, &SceneView::showSolid},
    {1009, &ViewSettings::centreYardLineVisible, &SceneView::showCentreYardLine},
};

// A colour box as a decimal number: empty or not a number reads 0; above 255 is 255.
float colourComponent(const std::string& text) {
    // strtol stops at the first character that is no digit, so "12abc" reads 12. A negative number
    // becomes 0, and 300 becomes 255, which gives 1.0.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    return static_cast<float>(value > 255 ? 255 : (value < 0 ? 0 : value)) / 255.0f;
}

void initialiseViewOptions(EditorParts& editor, DialogWindow& dialog) {
    dialog.addComboItem(rendererBox, rendererLabel(renderer::Shader), 1);
    dialog.addComboItem(rendererBox, rendererLabel(renderer::OpenGL), 0);
    // Shader was added first and OpenGL second, so OpenGL is entry 1 here, whatever number was
    // passed along with its label.
    dialog.selectComboItem(rendererBox, editor.scene.rendererChoice == renderer::OpenGL ? 1 : 0);
    const float components[3] = {editor.scene.backgroundColour.r, editor.scene.backgroundColour.g, editor.scene.backgroundColour.b};
    // The cast drops the fraction: a component of 0.5 is 127.5 and shows as 127.
    for (int i = 0; i < 3; ++i)
        dialog.setControlText(colourEdits[i],
                              std::to_string(static_cast<int>(components[i] * 255)));
}

// Stores the colour before applying it, so the boxes show it when the dialog is next filled. Alpha
// is fixed at 1.
void applyColourBoxes(EditorParts& editor, DialogWindow& dialog) {
    editor.scene.backgroundColour = {colourComponent(dialog.controlText(colourEdits[0])),
                        colourComponent(dialog.controlText(colourEdits[1])),
                        colourComponent(dialog.controlText(colourEdits[2])), 1};
    editor.scene.applyBackgroundColour(editor.scene.backgroundColour.r, editor.scene.backgroundColour.g, editor.scene.backgroundColour.b,
                                    editor.scene.backgroundColour.a);
}

void closeViewOptions(EditorParts& editor, FieldFiles& files, DialogWindow& dialog) {
    // Read before the dialog ends, while its controls can still be asked.
    const std::string renderer = dialog.controlText(rendererBox).substr(0, 256);
    dialog.end();
    // The chosen text is matched against the labels to find the renderer; a text that fits neither
    // changes nothing. The scene gets two questions to ask as it needs them: whether to restart,
    // and whether the open layout may be set aside.
    for (const std::uint8_t choice : {renderer::OpenGL, renderer::Shader})
        if (renderer == rendererLabel(choice))
            editor.scene.changeRenderSystem(
                choice,
                [] {
                    return platform().messageBox(restartQuestion, "Tarvex", BoxButtons::YesNo,
                                                 BoxLook::Plain) == BoxAnswer::Yes;
                },
                [&editor, &files] { return maySetLayoutAside(editor, files); });
}

// A control number that is not in the table does nothing, so viewOptionsCommand can pass on
// whatever it does not know.
void toggleViewSwitch(EditorParts& editor, int control) {
    for (const ViewSwitch& entry : viewSwitches)
        if (entry.control == control) {
            // Flipped from the stored value, not read back from the box.
            bool& flag = editor.scene.viewSettings.*entry.flag;
            flag = !flag;
            (editor.scene.*entry.setter)(flag);
        }
}

// The info dialogs only close.
void endDialog(DialogWindow& dialog) {
    dialog.end();
}

void infoCommand(DialogWindow& dialog, int control) {
    if (control == dialogCommand::Cancel)
        dialog.end();
}

// Cancel calls dialog.end alone and not closeViewOptions, so the renderer choice is not read on
// this path.
void viewOptionsCommand(EditorParts& editor, DialogWindow& dialog, int control) {
    if (control == dialogCommand::Cancel)
        dialog.end();
    else if (control == setButton)
        applyColourBoxes(editor, dialog);
    else
        toggleViewSwitch(editor, control);
}

} // namespace

// initialiseViewOptions leaves the check boxes alone, so they show the stored flags only after
// this has run.
void showViewSettingsIn(DialogWindow& dialog, const EditorParts& editor) {
    for (const ViewSwitch& entry : viewSwitches)
        dialog.setChecked(entry.control, editor.scene.viewSettings.*entry.flag);
}

// The lambdas hold references, so the editor and the files must outlive the returned behaviour.
DialogBehaviour viewOptionsDialog(EditorParts& editor, FieldFiles& files) {
    return {[&editor](DialogWindow& dialog) { initialiseViewOptions(editor, dialog); },
            [&editor](DialogWindow& dialog, int control) {
                viewOptionsCommand(editor, dialog, control);
            },
            [&editor, &files](DialogWindow& dialog) { closeViewOptions(editor, files, dialog); }};
}

DialogBehaviour infoDialog(EditorParts&) {
    // There is nothing to fill in at the start, hence the null first function.
    return {nullptr, infoCommand, endDialog};
}
