#pragma once

#include <QKeySequence>
#include <QList>
#include <QWidget>

struct EditorParts;
class QComboBox;
class QLabel;
class QLineEdit;

// The selection's model, place and heading: a model chosen from the kit's list
// replaces every selected bunker's; Return in any field moves the selection there
// (its centre, for several). Each is one undoable change, and the Edit menu's undo
// keys reach the layout from a field whose own text is untouched.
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
    bool undoKey(QLineEdit* edit, QEvent* event);

    EditorParts& editor;
    QLabel* summary;
    QComboBox* model;
    QLineEdit* along;
    QLineEdit* across;
    QLineEdit* heading;
    QList<QKeySequence> undoKeys;
    QList<QKeySequence> redoKeys;
};
