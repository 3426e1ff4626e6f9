/*
 * Undoable edits of a LayoutDocument, each holding what it needs to go both ways. Qt's undo stack
 * calls redo when a command is pushed, so the constructors only store their arguments. It offers a
 * new command to the previous one's mergeWith when their ids are equal, and a shared nonzero
 * gesture number then makes the steps of one drag a single undo entry. The document is held by
 * reference and must outlive the commands.
 */
#include "document/Commands.h"

AddBunkersCommand::AddBunkersCommand(LayoutDocument& document, const QString& text,
                                     std::vector<PlacedBunker> bunkers, bool selectThem,
                                     std::uint32_t gesture)
    : QUndoCommand(text), document(document), bunkers(std::move(bunkers)), selectThem(selectThem),
      gesture(gesture) {}

void AddBunkersCommand::redo() {
    // Lives to the end of the method, so the insertion and the selection change both fall within
    // it.
    const LayoutDocument::Step step(document);
    // Read again on each redo, as the selection may have changed since the last one.
    selectionBefore = document.selection();
    document.insertBunkers(bunkers);
    if (selectThem) {
        Selection added;
        for (const PlacedBunker& placed : bunkers)
            added.insert(placed.bunker.id);
        document.setSelection(added);
    }
}

void AddBunkersCommand::undo() {
    const LayoutDocument::Step step(document);
    std::vector<BunkerId> ids;
    ids.reserve(bunkers.size());
    for (const PlacedBunker& placed : bunkers)
        ids.push_back(placed.bunker.id);
    document.takeBunkers(ids);
    if (selectThem)
        document.setSelection(selectionBefore);
}

// Takes in a PoseCommand rather than its own kind, which works because both classes return id 1.
// Gesture 0 never merges.
bool AddBunkersCommand::mergeWith(const QUndoCommand* other) {
    const auto* pose = dynamic_cast<const PoseCommand*>(other);
    if (!pose || gesture == 0 || pose->gestureNumber() != gesture ||
        pose->bunkerIds().size() != bunkers.size())
        return false;
    // Ids must agree in order, as poses are matched by index. They are compared before anything is
    // changed, so a refusal leaves this command as it was.
    for (std::size_t i = 0; i < bunkers.size(); ++i)
        if (bunkers[i].bunker.id != pose->bunkerIds()[i])
            return false;
    // Redo then inserts the bunkers where the drag left them. The poses in between are not needed,
    // since undo takes the bunkers out whole.
    for (std::size_t i = 0; i < bunkers.size(); ++i) {
        bunkers[i].bunker.position = pose->posesAfter()[i].position;
        bunkers[i].bunker.orientation = pose->posesAfter()[i].orientation;
    }
    return true;
}

RemoveBunkersCommand::RemoveBunkersCommand(LayoutDocument& document, const QString& text,
                                           std::vector<BunkerId> ids)
    : QUndoCommand(text), document(document), ids(std::move(ids)) {}

void RemoveBunkersCommand::redo() {
    // The bunkers taken out are kept whole, as undo has nothing else to rebuild them from.
    removed = document.takeBunkers(ids);
}

void RemoveBunkersCommand::undo() {
    const LayoutDocument::Step step(document);
    document.insertBunkers(removed);
    // Undo selects the bunkers it brings back, whatever was selected before the removal.
    Selection restored;
    for (const PlacedBunker& placed : removed)
        restored.insert(placed.bunker.id);
    document.setSelection(restored);
}

PoseCommand::PoseCommand(LayoutDocument& document, const QString& text, std::vector<BunkerId> ids,
                         std::vector<BunkerPose> before, std::vector<BunkerPose> after,
                         std::uint32_t gesture)
    : QUndoCommand(text), document(document), ids(std::move(ids)), before(std::move(before)),
      after(std::move(after)), gesture(gesture) {}

void PoseCommand::redo() {
    document.applyPoses(ids, after);
}

void PoseCommand::undo() {
    document.applyPoses(ids, before);
}

// Only `after` is replaced, so undo still returns to the gesture's beginning: moves from 0 to 1
// and 1 to 3 become one from 0 to 3. The cast also turns away an AddBunkersCommand, which shares
// the id.
bool PoseCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const PoseCommand*>(other);
    if (!next || gesture == 0 || next->gesture != gesture || next->ids != ids ||
        next->text() != text())
        return false;
    after = next->after;
    return true;
}

// `before` holds one text per id, in the same order, while the single `after` is given to each
// bunker on redo.
BunkerTextCommand::BunkerTextCommand(LayoutDocument& document, const QString& text, Apply apply,
                                     std::vector<BunkerId> ids, std::vector<std::string> before,
                                     const std::string& after)
    : QUndoCommand(text), document(document), apply(apply), ids(std::move(ids)),
      before(std::move(before)), after(after) {}

ResizeCommand::ResizeCommand(LayoutDocument& document, const FieldDimensions& before,
                             const FieldDimensions& after)
    : QUndoCommand(QStringLiteral("Resize Field")), document(document), before(before),
      after(after) {}

void ResizeCommand::redo() {
    document.applyDimensions(after);
}

void ResizeCommand::undo() {
    document.applyDimensions(before);
}

// This class sets no id, so Qt never tries to merge it and each lane change is undone on its own.
LanesCommand::LanesCommand(LayoutDocument& document, const QString& text, std::vector<Lane> before,
                           std::vector<Lane> after)
    : QUndoCommand(text), document(document), before(std::move(before)), after(std::move(after)) {}

// Each command holds the whole list of players, so there are no ids to compare before merging.
bool PlayersCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const PlayersCommand*>(other);
    if (!next || gesture == 0 || next->gesture != gesture || next->text() != text())
        return false;
    after = next->after;
    return true;
}

bool UnderlayCommand::mergeWith(const QUndoCommand* other) {
    const auto* next = dynamic_cast<const UnderlayCommand*>(other);
    if (!next || gesture == 0 || next->gesture != gesture || next->text() != text())
        return false;
    after = next->after;
    return true;
}
