#pragma once

#include "model/FootprintChecks.h"

#include <QWidget>

#include <functional>

class EditGestures;
struct EditorParts;
class KitShelf;
class QComboBox;
class QLabel;

// The line under the panes: the tool, the field point under the cursor, the
// selection, the drag or measurement in progress. Each part carries an
// accessible name and its text as the accessible description, so that tools
// that read the screen find it.
class StatusBar : public QWidget {
public:
    StatusBar(EditorParts& editor, const EditGestures& gestures, QWidget* parent);
    // Reads the tool, the view's readout and the document anew.
    void refresh();
    // The layout's warnings and how many bunkers stand as placeholders.
    void showWarnings(const LayoutWarnings& found, std::size_t missingModels);
    // The eye height the chooser shows.
    void showStance(int stance);
    // A stance chosen in the chooser (0 standing, 1 kneeling, 2 prone).
    std::function<void(int)> onStanceChosen;

private:
    QLabel* part(const char* name, int stretch);

    EditorParts& editor;
    const EditGestures& gestures;

    QLabel* tool;
    QLabel* cursor;
    QLabel* selection;
    QLabel* activity;
    QLabel* warnings;
    QComboBox* eyeHeight;
};

// What the status bar says of the selection: one bunker's name, place and
// heading, or how many and their centre; a lane's length and what blocks it;
// empty when nothing is selected.
QString selectionSummary(EditorParts& editor);
// "2 missing models, 1 off the field, 2 over a line, 2 overlapping"; empty when
// all is well.
QString warningSummary(const LayoutWarnings& warnings, std::size_t missingModels = 0);
// The kit's name for a model, else the mesh's name without its extension.
QString modelDisplayName(const KitShelf* kits, const std::string& mesh);
