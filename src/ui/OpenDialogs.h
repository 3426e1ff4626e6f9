#pragma once

#include <QPointer>

#include <array>

struct EditorParts;
class FieldFiles;
class QWidget;
class TemplateDialog;

// The main window's modeless dialogs.
enum class ModelessDialog { ViewOptions, EngineInfo, ProductInfo, NewField, ResizeField };

// Each modeless dialog at most once: a dialog is open from its opening until its
// behaviour ends it, and is forgotten when it is destroyed.
class OpenDialogs {
public:
    OpenDialogs(EditorParts& editor, FieldFiles& files) : editor(editor), files(files) {}
    bool isOpen(ModelessDialog kind) const;
    // Opens the dialog over `owner` unless it is open (then it is not brought
    // forward): the new dialog, or null.
    TemplateDialog* openOnce(ModelessDialog kind, QWidget* owner);

private:
    EditorParts& editor;
    FieldFiles& files;
    std::array<QPointer<TemplateDialog>, 5> dialogs;
};
