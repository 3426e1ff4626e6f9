#include "EditorFixture.h"

#include <OgreMesh.h>

namespace {

using Editing = EditorFixture;

void expectNear(const Ogre::Vector3& actual, const Ogre::Vector3& expected,
                float tolerance = 0.05f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(Editing, PlacementsTakeNumbersThatAreNeverReused) {
    const Ogre::Vector3 spots[] = {
        {1230, 0, 1230}, {1270, 0, 1230}, {1250, 0, 1270}, {1230, 0, 1270}};
    for (int i = 0; i < 3; ++i) {
        const Ogre::Vector2 at = screenPointOf(spots[i]);
        editorApp.createBunkerAt(at.x, at.y);
        Ogre::SceneNode* placed = bunkerNode(i);
        ASSERT_NE(placed, nullptr) << i;
        EXPECT_EQ(placed->getAttachedObject(0)->getName(), "bunker_" + std::to_string(i));
        EXPECT_EQ(static_cast<Ogre::Entity*>(placed->getAttachedObject(0))->getMesh()->getName(),
                  fieldKit.item(0)->modelName);
        expectNear(placed->getPosition(), spots[i], 0.5f);
        EXPECT_EQ(placed->getPosition().y, 0);
        EXPECT_EQ(placed->getScale(), Ogre::Vector3(0.3f, 0.3f, 0.3f));
        EXPECT_EQ(placed->getOrientation(), Ogre::Quaternion::IDENTITY);
        EXPECT_EQ(editorApp.selectedNode, placed);
        EXPECT_EQ(placed->getParent(), scene().getRootSceneNode());
    }
    editorApp.selectNone();
    const Ogre::Vector2 second = screenPointOf(spots[1]);
    editorApp.selectAt(second.x, second.y);
    editorApp.deleteSelected();
    EXPECT_EQ(bunkerNode(1)->numAttachedObjects(), 0u); // the emptied node stays
    const Ogre::Vector2 fourth = screenPointOf(spots[3]);
    editorApp.createBunkerAt(fourth.x, fourth.y);
    EXPECT_NE(bunkerNode(3), nullptr);
}

TEST_F(Editing, NothingIsPlacedWithoutAnItemOrGround) {
    const Ogre::Vector2 centre = screenPointOf({1250, 0, 1250});
    currentKitItem = 12; // beyond the kit
    editorApp.createBunkerAt(centre.x, centre.y);
    currentKitItem = 0;
    EXPECT_EQ(editorApp.bunkerCounter, 0);
    // A press on an existing bunker selects it instead.
    editorApp.createBunkerAt(centre.x, centre.y);
    editorApp.selectNone();
    editorApp.createBunkerAt(centre.x, centre.y);
    EXPECT_EQ(editorApp.bunkerCounter, 1);
    EXPECT_EQ(editorApp.selectedNode, bunkerNode(0));
}

TEST_F(Editing, TheNearerOfTwoBunkersOnARayIsHit) {
    Ogre::SceneNode* low = placeBunkerAt({1250, 0, 1250});
    Ogre::SceneNode* high = placeBunkerAt({1250, 40, 1250});
    const Ogre::Vector2 at = screenPointOf({1250, 0, 1250});
    EXPECT_EQ(editorApp.bunkerNodeAt(at.x, at.y), high);
    high->setPosition(1250, -40, 1250);
    EXPECT_EQ(editorApp.bunkerNodeAt(at.x, at.y), low);
    const Ogre::Vector2 empty = screenPointOf({1290, 0, 1210});
    EXPECT_EQ(editorApp.bunkerNodeAt(empty.x, empty.y), nullptr);
}

TEST_F(Editing, SelectionToggles) {
    Ogre::SceneNode* a = placeBunkerAt({1230, 0, 1250});
    Ogre::SceneNode* b = placeBunkerAt({1270, 0, 1250});
    const Ogre::Vector2 atA = screenPointOf(a->getPosition()),
                        atB = screenPointOf(b->getPosition());
    const Ogre::Vector2 ground = screenPointOf({1250, 0, 1210});
    editorApp.selectAt(atA.x, atA.y);
    EXPECT_EQ(editorApp.selectedNode, a);
    EXPECT_TRUE(a->getShowBoundingBox());
    editorApp.selectAt(ground.x, ground.y);
    EXPECT_EQ(editorApp.selectedNode, a);
    editorApp.selectAt(atB.x, atB.y);
    EXPECT_EQ(editorApp.selectedNode, b);
    EXPECT_FALSE(a->getShowBoundingBox());
    editorApp.selectAt(atB.x, atB.y);
    EXPECT_EQ(editorApp.selectedNode, nullptr);
    EXPECT_FALSE(b->getShowBoundingBox());
}

TEST_F(Editing, MoveTurnCloneAndRemove) {
    Ogre::SceneNode* a = placeBunkerAt({1250, 0, 1250});
    const Ogre::Vector2 atA = screenPointOf(a->getPosition());
    const Ogre::Vector2 target = screenPointOf({1270, 0, 1230});
    // Nothing selected: a move over a bunker selects it and takes it along.
    editorApp.moveSelectedTo(atA.x, atA.y);
    EXPECT_EQ(editorApp.selectedNode, a);
    editorApp.moveSelectedTo(target.x, target.y);
    expectNear(a->getPosition(), {1270, 0, 1230}, 0.5f);

    editorApp.rotateSelected(10, 99);
    EXPECT_TRUE(a->getOrientation().equals(
        Ogre::Quaternion(Ogre::Radian(-0.1f), Ogre::Vector3::UNIT_Y), Ogre::Radian(1e-4f)));

    a->setPosition(1300, 0, 1200);
    a->setOrientation(Ogre::Quaternion(Ogre::Radian(0.7f), Ogre::Vector3::UNIT_Y));
    const std::int32_t next = editorApp.bunkerCounter;
    editorApp.cloneSelected();
    Ogre::SceneNode* copy = bunkerNode(next);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getPosition(), Ogre::Vector3(1300, 0, 1200));
    EXPECT_EQ(copy->getOrientation(), a->getOrientation());
    EXPECT_EQ(copy->getScale(), a->getScale());
    EXPECT_EQ(editorApp.selectedNode, a);
    EXPECT_FALSE(copy->getShowBoundingBox());

    editorApp.removeAllBunkers();
    EXPECT_EQ(a->numAttachedObjects(), 0u);
    EXPECT_EQ(copy->numAttachedObjects(), 0u);
    EXPECT_NE(node("field_node")->numAttachedObjects(), 0u);
    editorApp.selectNone();
    const Ogre::Vector2 centre = screenPointOf({1250, 0, 1250});
    editorApp.createBunkerAt(centre.x, centre.y);
    EXPECT_NE(bunkerNode(next + 1), nullptr);
}

TEST_F(Editing, NoGroundNoMoveAndTurningNothingOnlyRedraws) {
    Ogre::SceneNode* a = placeBunkerAt({1250, 0, 1250});
    editorApp.rotateSelected(10, 0); // nothing selected
    EXPECT_EQ(a->getOrientation(), Ogre::Quaternion::IDENTITY);
    const Ogre::Vector2 atA = screenPointOf(a->getPosition());
    editorApp.selectAt(atA.x, atA.y);
    // Looking at the sky from the ground: no ground under the cursor.
    editorApp.cameraNode()->setPosition(1250, 9, 1250);
    editorApp.cameraNode()->lookAt(Ogre::Vector3(1250, 200, 1000), Ogre::Node::TS_WORLD);
    editorApp.moveSelectedTo(0.5f, 0.1f);
    EXPECT_EQ(a->getPosition(), Ogre::Vector3(1250, 0, 1250));
}

// Ground at height 1.49 where x < 1250, at 1.51 beyond it.
class GroundHeight : public EditorFixture {
    void prepareTerrain() override {
        constexpr int samples = 65;
        std::ofstream raw(home.file("steps.raw"), std::ios::binary);
        for (int row = 0; row < samples; ++row)
            for (int column = 0; column < samples; ++column) {
                const unsigned sample = column < samples / 2 ? 48824 : 49479; // of 65535 × 2
                raw.put(char(sample & 0xFF)).put(char(sample >> 8));
            }
        home.write("terrain.cfg", "WorldTexture=terrain_grass.png\nHeightmap.image=steps.raw\n"
                                  "Heightmap.raw.size=65\nHeightmap.raw.bpp=2\nPageSize=65\n"
                                  "PageWorldX=3000\nPageWorldZ=3000\nMaxHeight=2\n");
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(home.path.string(),
                                                                       "FileSystem");
    }
};

TEST_F(GroundHeight, PlacesBelowOneAndAHalfOnly) {
    const Ogre::Vector2 low = screenPointOf({1200, 1.49f, 1250});
    const Ogre::Vector2 high = screenPointOf({1300, 1.51f, 1250});
    Ogre::Vector3 ground;
    ASSERT_TRUE(editorApp.groundPointAt(low.x, low.y, ground));
    EXPECT_EQ(ground.y, 0);
    EXPECT_FALSE(editorApp.groundPointAt(high.x, high.y, ground));

    editorApp.createBunkerAt(high.x, high.y);
    EXPECT_EQ(editorApp.bunkerCounter, 0);
    editorApp.createBunkerAt(low.x, low.y);
    ASSERT_NE(bunkerNode(0), nullptr);
    EXPECT_EQ(bunkerNode(0)->getPosition().y, 0);
}

} // namespace
