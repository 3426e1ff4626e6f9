#include "scene/SceneSync.h"

#include "model/FieldSpace.h"
#include "scene/BunkerBatches.h"
#include "scene/DetachChildren.h"
#include "scene/Placeholder.h"
#include "scene/SelectionBoxes.h"

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreMeshManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

namespace {

template <class Act>
void forEachFound(const Layout& layout, const std::vector<BunkerId>& ids, const Act& act) {
    for (BunkerId id : ids)
        if (const Bunker* bunker = layout.find(id))
            act(*bunker);
}

} // namespace

std::string bunkerEntityName(BunkerId id) {
    return "bunker_" + std::to_string(id);
}

std::string bunkerNodeName(BunkerId id) {
    return "node_" + bunkerEntityName(id);
}

SceneSync::SceneSync(const LayoutDocument& document) : document(document) {
    connect(&document, &LayoutDocument::bunkersAdded, this, &SceneSync::bunkersAdded);
    connect(&document, &LayoutDocument::bunkersRemoved, this, &SceneSync::bunkersRemoved);
    connect(&document, &LayoutDocument::bunkersPosed, this, &SceneSync::bunkersPosed);
    connect(&document, &LayoutDocument::bunkersRemodelled, this, &SceneSync::bunkersRemodelled);
    connect(&document, &LayoutDocument::selectionChanged, this, &SceneSync::selectionChanged);
    rebuildLater.setSingleShot(true);
    // A coarse timer may fire early, before the batches are due.
    rebuildLater.setTimerType(Qt::PreciseTimer);
    connect(&rebuildLater, &QTimer::timeout, this, &SceneSync::sceneChanged);
}

SceneSync::~SceneSync() {
    attach(nullptr);
}

void SceneSync::attach(Ogre::SceneManager* manager, std::uint32_t flag) {
    // Only frames the engine draws bring the batches up to date: a headless
    // engine draws each bunker by its own entity.
    if (Ogre::Root* root = Ogre::Root::getSingletonPtr(); root && scene)
        root->removeFrameListener(this);
    scene = manager;
    markFlag = flag;
    if (Ogre::Root* root = Ogre::Root::getSingletonPtr(); root && scene)
        root->addFrameListener(this);
    forgetNodes();
}

void SceneSync::forgetNodes() {
    nodes.clear();
    ids.clear();
    placeholderIds.clear();
    boxed.clear();
    batches_.reset();
    boxes.reset();
}

void SceneSync::showAll() {
    for (const Bunker& bunker : document.layout().bunkers())
        add(bunker);
    emit sceneChanged();
}

void SceneSync::bunkersAdded(const std::vector<BunkerId>& added) {
    forEachFound(document.layout(), added, [this](const Bunker& bunker) { add(bunker); });
    emit sceneChanged();
}

void SceneSync::bunkersRemoved(const std::vector<BunkerId>& removed) {
    if (scene) {
        std::unordered_set<const Ogre::Node*> leaving;
        for (BunkerId id : removed)
            if (Ogre::SceneNode* node = nodeOf(id))
                leaving.insert(node);
        detachChildren(*scene->getRootSceneNode(), leaving);
    }
    for (BunkerId id : removed)
        remove(id);
    emit sceneChanged();
}

void SceneSync::bunkersPosed(const std::vector<BunkerId>& posed) {
    forEachFound(document.layout(), posed, [this](const Bunker& bunker) { pose(bunker); });
    if (batches_)
        batches_->posed(posed);
    emit sceneChanged();
}

void SceneSync::bunkersRemodelled(const std::vector<BunkerId>& remodelled) {
    forEachFound(document.layout(), remodelled, [this](const Bunker& bunker) { remodel(bunker); });
    emit sceneChanged();
}

Ogre::SceneNode* SceneSync::nodeOf(BunkerId id) const {
    const auto found = nodes.find(id);
    return found == nodes.end() ? nullptr : found->second;
}

std::optional<BunkerId> SceneSync::bunkerOf(const Ogre::SceneNode* node) const {
    const auto found = ids.find(node);
    if (found == ids.end())
        return std::nullopt;
    return found->second;
}

bool SceneSync::canShow(const std::string& mesh) {
    if (mesh.empty())
        return false;
    try {
        Ogre::MeshManager::getSingleton().load(
            mesh, Ogre::ResourceGroupManager::AUTODETECT_RESOURCE_GROUP_NAME);
        return true;
    } catch (const Ogre::Exception&) {
        return false;
    }
}

void SceneSync::add(const Bunker& bunker) {
    if (!scene || nodes.count(bunker.id))
        return;
    Ogre::Entity* entity = nullptr;
    try {
        entity = scene->createEntity(bunkerEntityName(bunker.id), bunker.mesh);
    } catch (const Ogre::Exception&) {
        // No loaded kit holds the model: the bunker stays, as a placeholder.
        entity = scene->createEntity(bunkerEntityName(bunker.id), placeholder::meshName(),
                                     Ogre::RGN_INTERNAL);
        placeholderIds.insert(bunker.id);
    }
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(
        bunkerNodeName(bunker.id), Ogre::Vector3::ZERO, Ogre::Quaternion::IDENTITY);
    node->attachObject(entity);
    constexpr float scale = fieldSpace::sceneScale;
    node->setScale(scale, scale, scale);
    nodes[bunker.id] = node;
    ids[node] = bunker.id;
    pose(bunker);
    if (!batches_)
        batches_ = std::make_unique<BunkerBatches>(*scene);
    batches_->added(bunker.id, *node, *entity);
    markSelected(bunker.id, document.selection().count(bunker.id) > 0);
}

void SceneSync::remove(BunkerId id) {
    Ogre::SceneNode* node = nodeOf(id);
    if (!node)
        return;
    nodes.erase(id);
    ids.erase(node);
    placeholderIds.erase(id);
    if (batches_)
        batches_->removed(id);
    markSelected(id, false);
    for (Ogre::MovableObject* object : node->getAttachedObjects())
        scene->destroyMovableObject(object);
    scene->destroySceneNode(node);
}

void SceneSync::pose(const Bunker& bunker) {
    if (Ogre::SceneNode* node = nodeOf(bunker.id)) {
        node->setPosition(bunker.position.x, bunker.position.y, bunker.position.z);
        node->setOrientation(bunker.orientation.w, bunker.orientation.x, bunker.orientation.y,
                             bunker.orientation.z);
        boxesStale = boxesStale || boxed.count(bunker.id);
    }
}

void SceneSync::remodel(const Bunker& bunker) {
    remove(bunker.id);
    add(bunker);
}

void SceneSync::showFoundModels() {
    std::vector<BunkerId> found;
    for (BunkerId id : placeholderIds)
        if (const Bunker* bunker = document.layout().find(id); bunker && canShow(bunker->mesh))
            found.push_back(id);
    for (BunkerId id : found)
        remodel(*document.layout().find(id));
    if (!found.empty())
        emit sceneChanged();
}

void SceneSync::selectionChanged(const Selection& before, const Selection& after) {
    for (BunkerId id : before)
        if (!after.count(id))
            markSelected(id, false);
    for (BunkerId id : after)
        markSelected(id, true);
    emit sceneChanged();
}

void SceneSync::markSelected(BunkerId id, bool selected) {
    const bool changed = selected ? boxed.insert(id).second : boxed.erase(id) > 0;
    boxesStale = boxesStale || changed;
}

bool SceneSync::frameStarted(const Ogre::FrameEvent&) {
    if (batches_)
        if (const auto left = batches_->rebuildDue(BunkerBatches::Clock::now()))
            rebuildLater.start(std::chrono::ceil<std::chrono::milliseconds>(*left));
    if (boxesStale)
        showBoxes();
    return true;
}

void SceneSync::showBoxes() {
    boxesStale = false;
    if (!scene)
        return;
    if (!boxes)
        boxes = std::make_unique<SelectionBoxes>(*scene, markFlag);
    std::vector<Ogre::AxisAlignedBox> shown;
    for (BunkerId id : boxed) {
        Ogre::SceneNode* node = nodeOf(id);
        if (!node)
            continue;
        // What the node's own box would be: its entities' bounds where it stands.
        Ogre::AxisAlignedBox box;
        for (const Ogre::MovableObject* object : node->getAttachedObjects())
            box.merge(object->getBoundingBox());
        box.transform(node->_getFullTransform());
        shown.push_back(box);
    }
    boxes->show(std::move(shown));
}
