#pragma once

#include "model/Layout.h"

#include <QUndoStack>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

// What shows the document (the scene) hears of every change.
class LayoutObserver {
public:
    virtual ~LayoutObserver() = default;
    virtual void bunkerAdded(const Bunker& bunker) = 0;
    virtual void bunkerRemoved(BunkerId id) = 0;
    virtual void bunkerPosed(const Bunker& bunker) = 0;
    // The bunker stands as it stood, as another model.
    virtual void bunkerRemodelled(const Bunker& bunker) = 0;
    virtual void selectionChanged(const std::set<BunkerId>& before,
                                  const std::set<BunkerId>& after) = 0;
    // New dimensions, or a whole new layout.
    virtual void layoutReplaced() = 0;
};

using Selection = std::set<BunkerId>;
using LaneSelection = std::set<LaneId>;

// The layout being edited: the layout itself, the selection, the file it came
// from, and the history of changes. Every change to the layout is a command on
// the undo stack; the selection is not part of the history.
class LayoutDocument {
public:
    LayoutDocument();
    LayoutDocument(const LayoutDocument&) = delete;
    LayoutDocument& operator=(const LayoutDocument&) = delete;

    const Layout& layout() const { return layout_; }
    QUndoStack& undoStack() { return undoStack_; }
    void setObserver(LayoutObserver* observer) { observer_ = observer; }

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
    // Told when the document's file changes (opened, saved as, new).
    std::function<void()> onFileChanged;
    // Told after every change of the layout or the selection (for readouts).
    std::function<void()> onChanged;

    // Counts the changes of the bunkers and the field (not of the selection):
    // what is derived from them is derived again when it moved on.
    std::uint64_t layoutRevision() const { return layoutRevision_; }

    // The selection. Bunkers and lanes are not selected together: selecting
    // one kind deselects the other.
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

    // The edits the commands make; each tells the observer.
    void insertBunkers(const std::vector<PlacedBunker>& placed);
    std::vector<PlacedBunker> takeBunkers(const std::vector<BunkerId>& ids);
    void applyPoses(const std::vector<BunkerId>& ids, const std::vector<BunkerPose>& poses);
    void applyMeshes(const std::vector<BunkerId>& ids, const std::vector<std::string>& meshes);
    void applyDimensions(const FieldDimensions& dimensions);
    void applyLanes(std::vector<Lane> lanes);

private:
    void changed();

    Layout layout_;
    std::string path_;
    Selection selection_;
    LaneSelection laneSelection_;
    std::uint64_t layoutRevision_ = 0;
    QUndoStack undoStack_;
    LayoutObserver* observer_ = nullptr;
};
