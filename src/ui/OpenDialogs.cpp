/*
 * Opens the modeless dialogs and remembers them, one slot for each kind. openOnce takes the kind's
 * template and behaviour from a table, opens the dialog and stores it in the slot that isOpen
 * later reads.
 */
#include "ui/OpenDialogs.h"

#include "editor/DimensionDialogs.h"
#include "ui/DialogTemplate.h"
#include "ui/InfoDialogs.h"
#include "ui/TemplateDialog.h"
#include "editor/EditorParts.h"

namespace {

// Both are functions rather than values, so each opening gets a newly made behaviour.
struct DialogKind {
    const DialogTemplate& (*resource)();
    DialogBehaviour (*behaviour)(EditorParts& editor, FieldFiles& files);
};

// In the order of `ModelessDialog`.
const DialogKind kinds[] = {
    {viewOptionsTemplate, viewOptionsDialog},
    {engineInfoTemplate, [](EditorParts& editor, FieldFiles&) { return infoDialog(editor); }},
    {productInfoTemplate, [](EditorParts& editor, FieldFiles&) { return infoDialog(editor); }},
    {newFieldTemplate, [](EditorParts& editor, FieldFiles&) { return newFieldDialog(editor); }},
    {resizeFieldTemplate, [](EditorParts& editor, FieldFiles&) { return resizeFieldDialog(editor); }},
};

} // namespace

bool OpenDialogs::isOpen(ModelessDialog kind) const {
    const QPointer<TemplateDialog>& dialog = dialogs[static_cast<std::size_t>(kind)];
    // An ended dialog can exist until Qt deletes it, so the pointer alone is not enough; once
    // deleted, the QPointer reads null.
    return dialog && !dialog->hasEnded();
}

TemplateDialog* OpenDialogs::openOnce(ModelessDialog kind, QWidget* owner) {
    if (isOpen(kind))
        return nullptr;
    const DialogKind& made = kinds[static_cast<std::size_t>(kind)];
    TemplateDialog* dialog =
        TemplateDialog::open(made.resource(), made.behaviour(editor, files), owner, editor.paths);
    dialogs[static_cast<std::size_t>(kind)] = dialog;
    return dialog;
}
