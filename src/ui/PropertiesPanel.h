#pragma once

#include "model/Layout.h"

#include <QKeySequence>
#include <QList>
#include <QWidget>

struct EditorParts;
class QComboBox;
class QLabel;
class QLineEdit;
class PlayerProperties;

// The selection's model, label, place and heading: a model chosen from the kit's
// list replaces every selected bunker's; a label typed (Return, or leaving the
// field) labels every selected bunker; Return in a place field moves the
// selection there (its centre, for several). Each is one undoable change, and
// the Edit menu's undo keys reach the layout from a field whose own text is untouched.
// A selected player shows its own properties below.
class PropertiesPanel : public QWidget {
public:
    PropertiesPanel(EditorParts& editor, QWidget* parent);
    // Shows the document's selection anew.
    void refresh();
    // Typing starts in the first field, its text selected.
    void focusFirstField();

    static constexpr int width = 200;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* field(const char* name);
    void listKitModels();
    void showModelOf(const std::vector<std::string>& meshes);
    void chooseModel(int index);
    void apply();
    void applyLabel();
    void showLabelOf(const std::vector<BunkerId>& ids);
    bool undoKey(QLineEdit* edit, QEvent* event);

    EditorParts& editor;
    QLabel* summary;
    QComboBox* model;
    QLineEdit* label;
    QLineEdit* along;
    QLineEdit* across;
    QLineEdit* heading;
    PlayerProperties* player;
    QList<QKeySequence> undoKeys;
    QList<QKeySequence> redoKeys;
};
