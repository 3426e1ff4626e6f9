/*
 * Checks that detachChildren takes exactly the given children off a scene node, in small sets and
 * past the engine's 16-bit child index. The fixture starts a headless engine with one scene; a
 * test makes children under the root, names those to leave by position, and compares the root's
 * remaining children with the expected ones.
 */
#include "scene/DetachChildren.h"

#include "engine/HeadlessEngine.h"

#include <gtest/gtest.h>

#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>

#include <set>
#include <vector>

namespace {

// The members depend on each other in the order declared: the engine makes the scene, and the
// scene owns the root node.
struct DetachChildren : ::testing::Test {
    HeadlessEngine engine;
    Ogre::SceneManager* scene = engine.root().createSceneManager();
    Ogre::SceneNode& root = *scene->getRootSceneNode();

    std::vector<Ogre::SceneNode*> makeChildren(std::size_t count) {
        std::vector<Ogre::SceneNode*> made;
        for (std::size_t i = 0; i < count; ++i)
            made.push_back(root.createChildSceneNode());
        return made;
    }

    // Detaches the children at these places and checks that exactly they left.
    void expectOnlyThoseLeave(const std::vector<Ogre::SceneNode*>& children,
                              const std::set<std::size_t>& leaving) {
        // Positions become node pointers before anything is detached, as removals may reorder the
        // parent's list.
        std::unordered_set<const Ogre::Node*> doomed;
        for (std::size_t at : leaving)
            doomed.insert(children[at]);
        detachChildren(root, doomed);
        // Copied into a set because the order of the remaining children does not matter.
        const std::set<Ogre::Node*> left(root.getChildren().begin(), root.getChildren().end());
        EXPECT_EQ(left.size(), children.size() - leaving.size());
        for (std::size_t i = 0; i < children.size(); ++i) {
            const bool leaves = leaving.count(i) > 0;
            ASSERT_EQ(left.count(children[i]) == 0, leaves) << i;
            // Both ends of the link must agree: the parent no longer lists the child, and the
            // child no longer has a parent.
            ASSERT_EQ(children[i]->getParent() == nullptr, leaves) << i;
        }
    }
};

TEST_F(DetachChildren, OnlyTheChildrenNamedLeaveWhereverTheyStand) {
    const std::set<std::size_t> cases[] = {
        {}, {0}, {7}, {0, 3, 7}, {1, 2}, {6, 7}, {0, 1, 2, 3, 4, 5, 6, 7}};
    for (const std::set<std::size_t>& leaving : cases) {
        // Removes the previous case's nodes, detached ones included, but keeps the root node, so
        // `root` stays valid.
        scene->clearScene();
        expectOnlyThoseLeave(makeChildren(8), leaving);
    }
}

// The engine removes a child by its place only up to 65,535; a full layout has
// that many bunkers beside the field's own nodes.
TEST_F(DetachChildren, ChildrenPastTheEnginesLastIndexLeaveToo) {
    // Places run from 0 to 65539, so the set takes the last two 16-bit indices, the first one
    // beyond them, and both ends of the list.
    const std::vector<Ogre::SceneNode*> children = makeChildren(65540);
    expectOnlyThoseLeave(children, {0, 65534, 65535, 65536, 65539});
}

} // namespace
