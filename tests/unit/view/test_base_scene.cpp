/*
 * Checks the scene that buildScene makes on a headless editor: yard lines and field objects, light
 * and shadows, the hidden terrain, and the log written on the way. Tests that vary the dimensions
 * or the renderer choice call restart, set the values and only then build, because the build works
 * from them. Results are read back from the Ogre scene by node name. The field centre is at x
 * 1250, z 1250, and the expected line positions are offsets from it.
 */
#include "HeadlessEditor.h"

#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreMesh.h>

#include <cmath>

namespace {

using BaseScene = HeadlessEditor;

// The rfind at position 0 is a starts-with test, so an empty family matches the h_ and the w_
// lines alike. Lines come back in the order of the root's children, and the tests index them by
// that order.
std::vector<Ogre::SceneNode*> yardLines(Ogre::SceneManager& scene, const std::string& family) {
    std::vector<Ogre::SceneNode*> lines;
    for (Ogre::Node* child : scene.getRootSceneNode()->getChildren())
        if (child->getName().rfind("sceneobject_mainyardline_node_" + family, 0) == 0)
            lines.push_back(static_cast<Ogre::SceneNode*>(child));
    return lines;
}

// Compares each component with a tolerance, as positions and rotated axes come out of float
// arithmetic and need not be exact.
void expectVector(const Ogre::Vector3& actual, const Ogre::Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
}

TEST_F(BaseScene, DefaultFieldHasItsLinesWhereTheyBelong) {
    editorApp.buildScene();
    // 30 by 16 yards, a line every 5 yards from the 50 and from the centre line.
    const auto width = yardLines(scene(), "h_");
    const auto length = yardLines(scene(), "w_");
    ASSERT_EQ(width.size(), 7u);
    ASSERT_EQ(length.size(), 3u);
    // Five yards are 30 world units, so the seven lines run from x 1340 (k = 0, h_0) down to 1160
    // (k = 6, h_600), with the 50 at k = 3, x 1250.
    for (std::size_t k = 0; k < width.size(); ++k) {
        EXPECT_EQ(width[k]->getName(),
                  "sceneobject_mainyardline_node_h_" + std::to_string(100 * k));
        expectVector(width[k]->getPosition(), {1340.0f - 30 * k, 0.2f, 1250});
        expectVector(width[k]->getScale(), {3.6f, 0.15f, 4.8f});
        EXPECT_EQ(width[k]->getAttachedObject(0)->getName(), width[k]->getName() + "Node");
    }
    // Names step by 100 while positions step by 30: w_60 is at z 1280, w_160 at 1250 and w_260 at
    // 1220.
    for (std::size_t k = 0; k < length.size(); ++k) {
        EXPECT_EQ(length[k]->getName(),
                  "sceneobject_mainyardline_node_w_" + std::to_string(60 + 100 * k));
        expectVector(length[k]->getPosition(), {1250, 0.2f, 1280.0f - 30 * k});
        expectVector(length[k]->getScale(), {3.6f, 0.12f, 9.0f});
        // These lines are turned, so that their local z axis points along world x.
        expectVector(length[k]->getOrientation() * Ogre::Vector3::UNIT_Z, Ogre::Vector3::UNIT_X);
    }
    const struct {
        const char* node;
        const char* entity;
        const char* mesh;
        Ogre::Vector3 scale;
    } fieldObjects[] = {
        {"field_node", "field_entity", "field.mesh", {9, 0.3f, 4.8f}},
        {"50yrdline_node", "50yrdline_entity", "50yardline.mesh", {6.6f, 0.3f, 4.8f}},
        {"C_yrdline_node", "C_yrdline_entity", "centeryardline.mesh", {9, 0.3f, 6.6f}},
    };
    for (const auto& object : fieldObjects) {
        SCOPED_TRACE(object.node);
        Ogre::SceneNode* n = node(object.node);
        // An ASSERT ends the test at a missing node, since the lines below dereference the
        // pointer.
        ASSERT_NE(n, nullptr);
        expectVector(n->getPosition(), {1250, 0.2f, 1250});
        expectVector(n->getScale(), object.scale);
        auto* entity = static_cast<Ogre::Entity*>(n->getAttachedObject(0));
        EXPECT_EQ(entity->getName(), object.entity);
        EXPECT_EQ(entity->getMesh()->getName(), object.mesh);
        EXPECT_FALSE(entity->getCastShadows());
    }
}

TEST_F(BaseScene, GridLinesStandEveryStepFromTheFiftyAndTheCentreLine) {
    const float yard = 20.0f, meter = 21.872265f, foot = 20.0f / 3;
    // A gridStep of 0 asks for the default, 5 for yards and 10 for feet in these cases. gridLength
    // spreads the width lines along x and gridWidth the length lines along z: 150 feet reach 75 to
    // either side, so the outermost line is at 70, and 75 feet reach 37.5, so the outermost is at
    // 30.
    const struct {
        const char* name;
        std::uint32_t gridWidth, gridLength, gridStep;
        float unitScale;
        // Units from the 50 (width lines) and from the centre line, from +x and +z.
        std::vector<double> widthLines, lengthLines;
        const char* firstWidthName;
        const char* firstLengthName;
    } cases[] = {
        {"yards, default 5",
         16,
         30,
         0,
         yard,
         {15, 10, 5, 0, -5, -10, -15},
         {5, 0, -5},
         "h_0",
         "w_60"},
        {"feet, default 10, odd width",
         75,
         150,
         0,
         foot,
         {70, 60, 50, 40, 30, 20, 10, 0, -10, -20, -30, -40, -50, -60, -70},
         {30, 20, 10, 0, -10, -20, -30},
         "h_33",
         "w_50"},
        {"feet, chosen 5",
         16,
         30,
         5,
         foot,
         {15, 10, 5, 0, -5, -10, -15},
         {5, 0, -5},
         "h_0",
         "w_20"},
        {"meters, chosen 1", 5, 5, 1, meter, {2, 1, 0, -1, -2}, {2, 1, 0, -1, -2}, "h_11", "w_11"},
        {"a step wider than the field", 8, 8, 10, yard, {0}, {0}, "h_80", "w_80"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        restart();
        editorApp.sceneDimensions.gridWidth = c.gridWidth;
        editorApp.sceneDimensions.gridLength = c.gridLength;
        editorApp.sceneDimensions.gridStep = c.gridStep;
        editorApp.sceneDimensions.unitScale = c.unitScale;
        editorApp.buildScene();
        const auto width = yardLines(scene(), "h_");
        const auto length = yardLines(scene(), "w_");
        // The counts must agree before the loops index the expected offsets and before the first
        // line of each family is read.
        ASSERT_EQ(width.size(), c.widthLines.size());
        ASSERT_EQ(length.size(), c.lengthLines.size());
        // One grid unit in world units: 6 for yards, 2 for feet, about 6.56 for meters. The wide
        // feet case thus has its first width line at 1250 + 70 * 2 = 1390.
        const double unit = 0.3 * c.unitScale;
        for (std::size_t k = 0; k < width.size(); ++k)
            EXPECT_NEAR(width[k]->getPosition().x, 1250 + c.widthLines[k] * unit, 1e-3);
        for (std::size_t k = 0; k < length.size(); ++k)
            EXPECT_NEAR(length[k]->getPosition().z, 1250 + c.lengthLines[k] * unit, 1e-3);
        EXPECT_EQ(width[0]->getName(),
                  std::string("sceneobject_mainyardline_node_") + c.firstWidthName);
        EXPECT_EQ(length[0]->getName(),
                  std::string("sceneobject_mainyardline_node_") + c.firstLengthName);
    }
}

// The value 1e-6 is positive and finite, yet five such units are only 1.5e-6 in the world, while
// floats near 1250 lie about 1.2e-4 apart, so adding that step to a float coordinate would not
// move it. The other values give a step that is zero, negative or not finite.
TEST_F(BaseScene, AUnitThatWouldNeverEndBuildsNoGrid) {
    for (float unit : {0.0f, -1.0f, NAN, INFINITY, 1e-6f}) {
        SCOPED_TRACE(unit);
        restart();
        editorApp.sceneDimensions.unitScale = unit;
        editorApp.buildScene();
        // The empty family covers both kinds of line. Only the grid is left out: the field node
        // must still be there.
        EXPECT_TRUE(yardLines(scene(), "").empty());
        EXPECT_NE(node("field_node"), nullptr);
    }
}

TEST_F(BaseScene, LightAndShadowsOnlyWithTheSecondRenderSystem) {
    editorApp.buildScene();
    EXPECT_FALSE(scene().hasLight("light_1"));
    EXPECT_EQ(scene().getShadowTechnique(), Ogre::SHADOWTYPE_NONE);

    restart();
    editorApp.rendererChoice = renderer::Shader;
    editorApp.buildScene();
    ASSERT_TRUE(scene().hasLight("light_1"));
    Ogre::Light* light = scene().getLight("light_1");
    EXPECT_EQ(light->getType(), Ogre::Light::LT_POINT);
    // The derived position is the one in the world, with any parent nodes counted in.
    expectVector(light->getDerivedPosition(), {1750, 900, 2250});
    EXPECT_EQ(scene().getShadowTechnique(), Ogre::SHADOWTYPE_TEXTURE_MODULATIVE);
    EXPECT_EQ(scene().getShadowColour(), Ogre::ColourValue(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(BaseScene, TerrainIsHiddenYetFoundByRays) {
    editorApp.buildScene();
    Ogre::SceneNode* terrain = node("Terrain");
    ASSERT_NE(terrain, nullptr);
    // Prepared on the first ray, not at start-up.
    EXPECT_EQ(terrain->numChildren(), 0u);
    // Every corner of the camera box and the field centre stand on flat ground.
    for (const Ogre::Vector3& above :
         {Ogre::Vector3(1250, 400, 1250), Ogre::Vector3(750, 400, 750),
          Ogre::Vector3(1750, 400, 1750), Ogre::Vector3(750, 400, 1750)}) {
        // The ray starts at y 400 and goes straight down. The result pairs a hit flag with the
        // point, so the flag is asserted before the height is read.
        const auto hit =
            editorApp.fieldTerrain.rayIntersects(Ogre::Ray(above, Ogre::Vector3::NEGATIVE_UNIT_Y));
        ASSERT_TRUE(hit.first);
        EXPECT_LT(std::fabs(hit.second.y), 0.01f);
    }
    EXPECT_EQ(terrain->numChildren(), 1u); // the terrain's own node
    // Further out the ground rises.
    const auto far = editorApp.fieldTerrain.rayIntersects(
        Ogre::Ray(Ogre::Vector3(2600, 400, 1250), Ogre::Vector3::NEGATIVE_UNIT_Y));
    // This point is 1350 units from the centre, well outside the 500 to either side that were
    // checked as flat.
    ASSERT_TRUE(far.first);
    EXPECT_GT(far.second.y, 10);

    // A new field reads its terrain again, prepared again on the first ray.
    editorApp.rebuildScene();
    // Looked up again instead of reusing the old pointer, as the child count must be that of the
    // node present after the rebuild.
    terrain = node("Terrain");
    ASSERT_NE(terrain, nullptr);
    EXPECT_EQ(terrain->numChildren(), 0u);
    EXPECT_TRUE(editorApp.fieldTerrain
                    .rayIntersects(
                        Ogre::Ray(Ogre::Vector3(2600, 400, 1250), Ogre::Vector3::NEGATIVE_UNIT_Y))
                    .first);
    EXPECT_EQ(terrain->numChildren(), 1u);
}

TEST_F(BaseScene, LogsEveryStepInOrder) {
    for (std::uint8_t choice : {renderer::OpenGL, renderer::Shader}) {
        // The cast makes the trace print a number, as a std::uint8_t would be written as a
        // character.
        SCOPED_TRACE(int(choice));
        restart();
        // Removed after restart and before the build, so that the entries compared below are those
        // of this build alone.
        std::filesystem::remove(home.file("Tarvex.log"));
        editorApp.rendererChoice = choice;
        editorApp.buildScene();
        std::vector<std::string> expected = {"Creating Terrain", "Turn Off Terrain", "Create Basic",
                                             "Set Viewport Color", "Set Fog Color"};
        // The light and shadow entries belong between the fog colour and the field node, so the
        // list is put together in order: 13 entries with OpenGL, 15 with Shader.
        if (choice == renderer::Shader)
            expected.insert(expected.end(), {"Create Light", "Setup Shadows"});
        expected.insert(expected.end(), {"Create Field Node", "Create 50 Yard Line",
                                         "Create Center Yard Line", "Scale Field Objects",
                                         "Create Width Yard Lines", "Create Length Yard Lines",
                                         "Done Creating Basic Scene", "Rendered Scene"});
        EXPECT_EQ(logEntries(), expected);
    }
}

} // namespace
