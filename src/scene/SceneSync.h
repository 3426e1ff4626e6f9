#pragma once

#include "document/LayoutDocument.h"

#include <QObject>

#include <optional>
#include <set>
#include <string>
#include <unordered_map>

namespace Ogre {
class MovableObject;
class SceneManager;
class SceneNode;
} // namespace Ogre

// Keeps the engine's bunker nodes in step with the document: one node and
// entity per bunker, named by its id, its bounding box shown while selected.
// A new layout or new dimensions are the scene view's to build anew.
class SceneSync : public QObject {
    Q_OBJECT
public:
    explicit SceneSync(const LayoutDocument& document);

    // The scene the bunkers stand in; null while there is none.
    void attach(Ogre::SceneManager* scene);
    // The scene was cleared: the nodes went with it.
    void forgetNodes() {
        nodes.clear();
        ids.clear();
        placeholderIds.clear();
    }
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

    const LayoutDocument& document;
    Ogre::SceneManager* scene = nullptr;
    std::unordered_map<BunkerId, Ogre::SceneNode*> nodes;
    std::unordered_map<const Ogre::SceneNode*, BunkerId> ids;
    std::set<BunkerId> placeholderIds;
};

// The names a bunker's entity and node carry in the scene.
std::string bunkerEntityName(BunkerId id);
std::string bunkerNodeName(BunkerId id);
