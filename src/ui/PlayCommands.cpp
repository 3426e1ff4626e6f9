/*
 * Carries out the play commands of the Edit menu, asking or telling the user through message boxes
 * where needed. Placing players and mirroring work on the editor's document. Mirror Field settles
 * its refusal and its question before it changes the document, then makes the bunkers and the play
 * one undo step.
 */
#include "ui/PlayCommands.h"

#include "editor/EditorParts.h"
#include "model/Mirror.h"
#include "platform/Platform.h"
#include "tools/LayoutEditing.h"
#include "tools/PlayEditing.h"

#include <QMenu>

void fillPlacePlayersMenu(EditorParts& editor, QMenu* menu) {
    for (const int size : playLimits::teamSizes) {
        QString text = QStringLiteral("%1 a Side").arg(size);
        if (size == playLimits::defaultTeamSize)
            text += QStringLiteral(" (Default)");
        QAction* choice = menu->addAction(text);
        choice->setObjectName(QStringLiteral("actionPlacePlayers%1").arg(size));
        // The size is captured by value, so each entry keeps its own after the loop has moved on.
        // The editor is captured by reference and must outlive the menu.
        QObject::connect(choice, &QAction::triggered, menu,
                         [&editor, size] { placePlayers(editor.document, size); });
    }
}

void mirrorFieldAndPlay(EditorParts& editor) {
    LayoutDocument& document = editor.document;
    std::optional<std::vector<Bunker>> copies = mirrorFieldCopies(document.layout());
    // No copies means the mirrored field would have too many bunkers; the document has not been
    // touched yet.
    if (!copies) {
        platform().messageBox("Failed To Mirror Field, Too Many Bunkers On Opposite Side Of Field",
                              "", BoxButtons::Ok, BoxLook::InFront);
        return;
    }
    // The order of the conditions matters: the question is put only when the play is one-sided,
    // and any answer but Yes mirrors the field alone.
    const bool withPlay =
        hasOneSidedPlay(document.layout()) &&
        platform().messageBox("The play is for one side only. Mirror it for the other side too?",
                              "Mirror Field", BoxButtons::YesNo,
                              BoxLook::InFront) == BoxAnswer::Yes;
    // The copies are worked out once: thousands of bunkers cost that much again.
    const QString text = QStringLiteral("Mirror Field");
    if (!withPlay) {
        document.addBunkers(text, std::move(*copies), false);
        return;
    }
    QUndoStack& history = document.undoStack();
    // Bunkers and play are separate changes to the document; the macro joins them under one text.
    // It must be closed on each way out, or later commands would be added to it.
    history.beginMacro(text);
    document.addBunkers(text, std::move(*copies), false);
    mirrorPlay(document);
    history.endMacro();
}

void mirrorPlayAsked(EditorParts& editor) {
    if (!mirrorPlay(editor.document))
        platform().messageBox("Mirror Play needs the runs of one side only: draw one side's "
                              "runs, and Mirror Play gives the other side the same.",
                              "Mirror Play", BoxButtons::Ok, BoxLook::InFront);
}
