#pragma once

#include "model/Layout.h"

#include <QObject>
#include <QUndoStack>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

using Selection = std::set<BunkerId>;
using LaneSelection = std::set<LaneId>;

// The layout being edited: the layout itself, the selection, the file it came
// from, and the history of changes. Every change to the layout is a command on
// the undo stack; the selection is not part of the history.
//
// Its signals tell the views what changed. One step of change (a command's do
// or undo, a change of the selection) tells its particular signals, each with
// every bunker it touched, then `layoutChanged` when the layout changed, then
// `changed` once.
class LayoutDocument : public QObject {
    Q_OBJECT
public:
    LayoutDocument();
    LayoutDocument(const LayoutDocument&) = delete;
    LayoutDocument& operator=(const LayoutDocument&) = delete;

    const Layout& layout() const { return layout_; }
    QUndoStack& undoStack() { return undoStack_; }

    // New and Open: another layout from another file (empty: untitled), a fresh
    // history, nothing selected, unmodified.
    void replace(Layout layout, std::string path = {});
    bool isModified() const { return !undoStack_.isClean(); }
    // Saved to `path`, which is now the document's file.
    void markSaved(const std::string& path);
    // Holds changes that no file has (a layout restored from a lost session).
    void markUnsaved() { undoStack_.resetClean(); }
    const std::string& path() const { return path_; }
    // The file's name, or "Untitled".
    std::string displayName() const;

    // Counts the changes of the bunkers and the field (not of the selection):
    // what is derived from them is derived again when it moved on.
    std::uint64_t layoutRevision() const { return layoutRevision_; }

    // The selection. Bunkers, lanes and a player are not selected together:
    // selecting one kind deselects the others.
    const Selection& selection() const { return selection_; }
    // The selected bunkers' ids in the layout's order.
    std::vector<BunkerId> selectedInOrder() const;
    void setSelection(Selection selection);
    void toggleSelected(BunkerId id);
    void clearSelection() { setSelection({}); }
    void selectAll();

    // Changes, each one undoable command. A gesture (one drag, one burst of
    // keys) is a number other than 0: poses set under the same gesture merge
    // into one command.
    void place(const std::string& mesh, const BunkerPose& pose, std::uint32_t gesture = 0);
    // Adds the bunkers (their ids are given anew) as one command and returns
    // their ids; the new bunkers become the selection when `selectThem`.
    std::vector<BunkerId> addBunkers(const QString& text, std::vector<Bunker> bunkers,
                                     bool selectThem, std::uint32_t gesture = 0);
    void removeBunkers(const QString& text, const std::vector<BunkerId>& ids);
    void setPoses(const QString& text, const std::vector<BunkerId>& ids,
                  const std::vector<BunkerPose>& poses, std::uint32_t gesture);
    void resize(const FieldDimensions& dimensions);
    // Every bunker of `ids` becomes a `mesh`, where it stands, as one command
    // ("Change Model"); nothing when none of them changes.
    void setModel(const std::vector<BunkerId>& ids, const std::string& mesh);
    // Every bunker of `ids` takes the label (cleaned, see `cleanLabel`) as one
    // command ("Change Label"); nothing when none of them changes.
    void setLabel(const std::vector<BunkerId>& ids, const std::string& label);

    // Lanes: kept with the layout, selected apart from the bunkers.
    const std::vector<Lane>& lanes() const { return layout_.lanes; }
    const Lane* findLane(LaneId id) const;
    // Adds a lane (given a new id, which it returns) as one command.
    LaneId addLane(Lane lane);
    // Removes the lanes as one command named `text`; nothing when none is there.
    void removeLanes(const QString& text, const std::vector<LaneId>& ids);
    // All the kept lanes replaced as one command (a change of their stance).
    void setLanes(const QString& text, std::vector<Lane> lanes);
    const LaneSelection& laneSelection() const { return laneSelection_; }
    void setLaneSelection(LaneSelection selection);

    // The players of the breakout and their runs, all replaced as one command;
    // the steps of one gesture (a waypoint dragged) merge into one.
    const std::vector<Player>& players() const { return layout_.players; }
    void setPlayers(const QString& text, std::vector<Player> players, std::uint32_t gesture = 0);
    const Player* findPlayer(PlayerId id) const;
    // One player selected at a time, apart from the bunkers and the lanes.
    const std::optional<PlayerId>& selectedPlayer() const { return selectedPlayer_; }
    void setSelectedPlayer(std::optional<PlayerId> id);

    // The picture being traced: imported, placed, shown another way or removed
    // (none), as one command named `text`; the steps of one gesture merge.
    const std::optional<Underlay>& underlay() const { return layout_.underlay; }
    void setUnderlay(const QString& text, std::optional<Underlay> underlay,
                     std::uint32_t gesture = 0);

    // The edits the commands make; each tells its signals.
    void insertBunkers(const std::vector<PlacedBunker>& placed);
    std::vector<PlacedBunker> takeBunkers(const std::vector<BunkerId>& ids);
    void applyPoses(const std::vector<BunkerId>& ids, const std::vector<BunkerPose>& poses);
    void applyMeshes(const std::vector<BunkerId>& ids, const std::vector<std::string>& meshes);
    void applyLabels(const std::vector<BunkerId>& ids, const std::vector<std::string>& labels);
    void applyDimensions(const FieldDimensions& dimensions);
    void applyLanes(std::vector<Lane> lanes);
    void applyPlayers(std::vector<Player> players);
    void applyUnderlay(std::optional<Underlay> underlay);

    // While one lives, the edits made are one step: `layoutChanged` and
    // `changed` are told once, when the outermost ends.
    class Step {
    public:
        explicit Step(LayoutDocument& document);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        LayoutDocument& document;
    };

signals:
    // The bunkers are in the layout now (placed, or back by an undo).
    void bunkersAdded(const std::vector<BunkerId>& ids);
    // The bunkers are gone from the layout.
    void bunkersRemoved(const std::vector<BunkerId>& ids);
    // The bunkers stand or face another way.
    void bunkersPosed(const std::vector<BunkerId>& ids);
    // The bunkers are other models, where they stood.
    void bunkersRemodelled(const std::vector<BunkerId>& ids);
    // The bunkers carry other labels.
    void bunkersLabelled(const std::vector<BunkerId>& ids);
    void selectionChanged(const Selection& before, const Selection& after);
    void laneSelectionChanged(const LaneSelection& before, const LaneSelection& after);
    void playerSelectionChanged();
    void lanesChanged();
    void playersChanged();
    void underlayChanged();
    // The field's dimensions; the selection was cleared before.
    void dimensionsChanged();
    // New and Open: a whole other layout, nothing selected.
    void layoutReplaced();
    // The document's file: opened, saved as, new.
    void fileChanged();
    // Whether the layout is as its file holds it (the undo stack's clean state).
    void cleanChanged(bool clean);
    // After the particular signals of a step that changed the layout itself.
    void layoutChanged();
    // After every step that changed the layout or the selection (for readouts).
    void changed();

private:
    // A model or a label for some bunkers: one command of the bunkers it changes.
    void setBunkerText(const QString& text, std::string Bunker::*field,
                       void (LayoutDocument::*apply)(const std::vector<BunkerId>&,
                                                     const std::vector<std::string>&),
                       const std::vector<BunkerId>& ids, const std::string& value);
    void applyBunkerText(const std::vector<BunkerId>& ids, const std::vector<std::string>& values,
                         bool (Layout::*set)(BunkerId, const std::string&),
                         void (LayoutDocument::*told)(const std::vector<BunkerId>&));
    // Notes a change of the step being made; told at once outside any step.
    void noteChange(bool ofLayout);
    void endStep();

    Layout layout_;
    std::string path_;
    Selection selection_;
    LaneSelection laneSelection_;
    std::optional<PlayerId> selectedPlayer_;
    std::uint64_t layoutRevision_ = 0;
    QUndoStack undoStack_;
    int stepDepth_ = 0;
    bool stepChanged_ = false;
    bool stepChangedLayout_ = false;
};
