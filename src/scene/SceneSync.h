#pragma once

#include "document/LayoutDocument.h"

#include <QObject>
#include <QTimer>

#include <OgreFrameListener.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace Ogre {
class MovableObject;
class SceneManager;
class SceneNode;
} // namespace Ogre

class BunkerBatches;
class SelectionBoxes;

// Keeps the engine's bunker nodes in step with the document: one node and
// entity per bunker, named by its id, its bounding box shown while selected.
// The bunkers are drawn in batches of one model (`BunkerBatches`), brought up
// to date as each frame starts. A new layout or new dimensions are the scene
// view's to build anew.
class SceneSync : public QObject, private Ogre::FrameListener {
    Q_OBJECT
public:
    explicit SceneSync(const LayoutDocument& document);
    ~SceneSync() override;

    // The scene the bunkers stand in; null while there is none. `markFlag`:
    // the visibility flag of what is drawn for editing only (the boxes).
    void attach(Ogre::SceneManager* scene, std::uint32_t markFlag = 0);
    // The scene is about to be cleared: its batches and boxes go now, before
    // the nodes they stand on; the bunkers' nodes go with the scene.
    void forgetNodes();
    // Makes the nodes of every bunker of the layout.
    void showAll();

    Ogre::SceneNode* nodeOf(BunkerId id) const;
    std::optional<BunkerId> bunkerOf(const Ogre::SceneNode* node) const;
    // Whether the engine can make a bunker of this mesh (a mounted kit holds it).
    static bool canShow(const std::string& mesh);
    // The bunkers drawn as placeholders: no loaded kit holds their models.
    const std::set<BunkerId>& placeholders() const { return placeholderIds; }
    // Placeholders whose models a kit now holds become those models.
    void showFoundModels();
    // Whether the bunker's bounding box is drawn (it is selected).
    bool boxShown(BunkerId id) const { return nodes.count(id) && boxed.count(id); }
    // The batches the bunkers are drawn in; null while there is no scene.
    const BunkerBatches* batches() const { return batches_.get(); }
    // The selected bunkers' boxes as the last frame drew them; null before any.
    const SelectionBoxes* selectionBoxes() const { return boxes.get(); }

signals:
    // The nodes changed: a frame shows them.
    void sceneChanged();

private:
    void bunkersAdded(const std::vector<BunkerId>& added);
    void bunkersRemoved(const std::vector<BunkerId>& removed);
    void bunkersPosed(const std::vector<BunkerId>& posed);
    void bunkersRemodelled(const std::vector<BunkerId>& remodelled);
    void selectionChanged(const Selection& before, const Selection& after);
    void add(const Bunker& bunker);
    void remove(BunkerId id);
    void pose(const Bunker& bunker);
    void remodel(const Bunker& bunker);
    void markSelected(BunkerId id, bool selected);
    bool frameStarted(const Ogre::FrameEvent& event) override;
    void showBoxes();

    const LayoutDocument& document;
    Ogre::SceneManager* scene = nullptr;
    std::unordered_map<BunkerId, Ogre::SceneNode*> nodes;
    std::unordered_map<const Ogre::SceneNode*, BunkerId> ids;
    std::set<BunkerId> placeholderIds;
    std::uint32_t markFlag = 0;
    std::unique_ptr<BunkerBatches> batches_;
    std::unique_ptr<SelectionBoxes> boxes;
    std::set<BunkerId> boxed;
    bool boxesStale = false;
    // Asks for the frame that rebuilds the batches once their changes stop.
    QTimer rebuildLater;
};

// The names a bunker's entity and node carry in the scene.
std::string bunkerEntityName(BunkerId id);
std::string bunkerNodeName(BunkerId id);
