#pragma once

#include <QWidget>

class EditorApp;
class QLabel;
class QLineEdit;

// The selection's model, place and heading, typed in: Return in any field moves
// the selection there (its centre, for several) as one undoable change.
class PropertiesPanel : public QWidget {
public:
    PropertiesPanel(EditorApp& editor, QWidget* parent);
    // Shows the document's selection anew.
    void refresh();
    // Typing starts in the first field, its text selected.
    void focusFirstField();

    static constexpr int width = 200;

private:
    QLineEdit* field(const char* name);
    void apply();

    EditorApp& editor;
    QLabel* model;
    QLineEdit* along;
    QLineEdit* across;
    QLineEdit* heading;
};
