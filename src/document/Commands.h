#pragma once

#include "document/LayoutDocument.h"

#include <QUndoCommand>

// Bunkers added as one change: placed, cloned, duplicated or mirrored.
class AddBunkersCommand : public QUndoCommand {
public:
    AddBunkersCommand(LayoutDocument& document, const QString& text,
                      std::vector<PlacedBunker> bunkers, bool selectThem, std::uint32_t gesture);
    void redo() override;
    void undo() override;
    // A bunker placed by a drag takes the drag's moves into its placing.
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    LayoutDocument& document;
    std::vector<PlacedBunker> bunkers;
    bool selectThem;
    std::uint32_t gesture;
    Selection selectionBefore;
};

class RemoveBunkersCommand : public QUndoCommand {
public:
    RemoveBunkersCommand(LayoutDocument& document, const QString& text, std::vector<BunkerId> ids);
    void redo() override;
    void undo() override;

private:
    LayoutDocument& document;
    std::vector<BunkerId> ids;
    std::vector<PlacedBunker> removed;
};

// New positions and headings for some bunkers: a move or a turn. The steps of
// one gesture merge into one command.
class PoseCommand : public QUndoCommand {
public:
    PoseCommand(LayoutDocument& document, const QString& text, std::vector<BunkerId> ids,
                std::vector<BunkerPose> before, std::vector<BunkerPose> after,
                std::uint32_t gesture);
    void redo() override;
    void undo() override;
    int id() const override { return 1; }
    bool mergeWith(const QUndoCommand* other) override;

    const std::vector<BunkerId>& bunkerIds() const { return ids; }
    const std::vector<BunkerPose>& posesAfter() const { return after; }
    std::uint32_t gestureNumber() const { return gesture; }

private:
    LayoutDocument& document;
    std::vector<BunkerId> ids;
    std::vector<BunkerPose> before;
    std::vector<BunkerPose> after;
    std::uint32_t gesture;
};

// Bunkers given another text of theirs: made another model where they stand
// ("Change Model"), or given another label ("Change Label").
class BunkerTextCommand : public QUndoCommand {
public:
    using Apply = void (LayoutDocument::*)(const std::vector<BunkerId>&,
                                           const std::vector<std::string>&);
    BunkerTextCommand(LayoutDocument& document, const QString& text, Apply apply,
                      std::vector<BunkerId> ids, std::vector<std::string> before,
                      const std::string& after);
    void redo() override { (document.*apply)(ids, std::vector<std::string>(ids.size(), after)); }
    void undo() override { (document.*apply)(ids, before); }

private:
    LayoutDocument& document;
    Apply apply;
    std::vector<BunkerId> ids;
    std::vector<std::string> before;
    std::string after;
};

class ResizeCommand : public QUndoCommand {
public:
    ResizeCommand(LayoutDocument& document, const FieldDimensions& before,
                  const FieldDimensions& after);
    void redo() override;
    void undo() override;

private:
    LayoutDocument& document;
    FieldDimensions before;
    FieldDimensions after;
};

// The kept lanes before and after a change: lanes are few, so each command
// holds them all.
class LanesCommand : public QUndoCommand {
public:
    LanesCommand(LayoutDocument& document, const QString& text, std::vector<Lane> before,
                 std::vector<Lane> after);
    void redo() override { document.applyLanes(after); }
    void undo() override { document.applyLanes(before); }

private:
    LayoutDocument& document;
    std::vector<Lane> before;
    std::vector<Lane> after;
};

// The players before and after a change; the steps of one gesture merge.
class PlayersCommand : public QUndoCommand {
public:
    PlayersCommand(LayoutDocument& document, const QString& text, std::vector<Player> before,
                   std::vector<Player> after, std::uint32_t gesture)
        : QUndoCommand(text), document(document), before(std::move(before)),
          after(std::move(after)), gesture(gesture) {}
    void redo() override { document.applyPlayers(after); }
    void undo() override { document.applyPlayers(before); }
    int id() const override { return 3; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    LayoutDocument& document;
    std::vector<Player> before;
    std::vector<Player> after;
    std::uint32_t gesture;
};

// The underlay before and after a change; the steps of one gesture (a pin
// dragged) merge into one command.
class UnderlayCommand : public QUndoCommand {
public:
    UnderlayCommand(LayoutDocument& document, const QString& text, std::optional<Underlay> before,
                    std::optional<Underlay> after, std::uint32_t gesture)
        : QUndoCommand(text), document(document), before(std::move(before)),
          after(std::move(after)), gesture(gesture) {}
    void redo() override { document.applyUnderlay(after); }
    void undo() override { document.applyUnderlay(before); }
    int id() const override { return 2; }
    bool mergeWith(const QUndoCommand* other) override;

private:
    LayoutDocument& document;
    std::optional<Underlay> before;
    std::optional<Underlay> after;
    std::uint32_t gesture;
};
