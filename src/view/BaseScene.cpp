/*
 * Builds the scene's ground: terrain, background, fog, lights, the field and its yard lines.
 * `buildScene` loads the terrain hidden and then calls `createBaseScene`, which sizes everything
 * from `sceneDimensions`, so those must be set first. The field and line nodes have fixed or
 * computed names, which Ogre requires to be unique, so earlier ones must be gone before the scene
 * is built again. Without a render window the viewport colour and the mipmap loading are skipped
 * and the rest is built the same.
 */
#include "view/SceneView.h"

#include "model/FieldSpace.h"
#include "model/GridLines.h"
#include "model/Units.h"
#include "shell/AppPaths.h"
#include "view/FileTextureMipmaps.h"

#include <OgreEntity.h>
#include <OgreLight.h>
#include <OgreRenderWindow.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreViewport.h>

#include <cmath>
#include <cstdio>

namespace {

// Names both the light and the node that holds it; `lightTheGround` looks each up separately.
const char* const sunLightName = "light_sun";

const Ogre::Vector3 fieldCentre(fieldSpace::centreX, 0.2f, fieldSpace::centreZ);
constexpr float sceneScale = fieldSpace::sceneScale;

Ogre::SceneNode* createFieldObject(Ogre::SceneManager* scene, const char* nodeName,
                                   const char* entityName, const char* mesh,
                                   const Ogre::Vector3& scale) {
    Ogre::SceneNode* node = scene->getRootSceneNode()->createChildSceneNode(
        nodeName, fieldCentre, Ogre::Quaternion::IDENTITY);
    Ogre::Entity* entity = scene->createEntity(entityName, mesh);
    node->attachObject(entity);
    // Ogre multiplies this into the node's scale, so the caller can still apply `sceneScale` to
    // the returned node.
    node->scale(scale);
    entity->setCastShadows(false);
    return node;
}

// Only lit materials (the terrain's) see it: the field, its lines and the
// default kit's bunkers are drawn unlit. A sun from high up shades the slopes.
void lightTheGround(Ogre::SceneManager& scene) {
    scene.setAmbientLight(Ogre::ColourValue(0.45f, 0.45f, 0.45f));
    // Ogre refuses a second light of the same name. Destroying the light leaves its node, which is
    // reused below.
    if (scene.hasLight(sunLightName))
        scene.destroyLight(sunLightName);
    Ogre::Light* sun = scene.createLight(sunLightName);
    sun->setType(Ogre::Light::LT_DIRECTIONAL);
    sun->setDiffuseColour(0.75f, 0.75f, 0.7f);
    sun->setSpecularColour(0, 0, 0);
    sun->setCastShadows(false);
    Ogre::SceneNode* holder = scene.hasSceneNode(sunLightName)
                                  ? scene.getSceneNode(sunLightName)
                                  : scene.getRootSceneNode()->createChildSceneNode(sunLightName);
    // Set in world space, so a turn the reused node already has does not add up. The sun stands
    // about 63 degrees above the horizon.
    holder->setDirection(Ogre::Vector3(-0.4f, -1, -0.3f).normalisedCopy(), Ogre::Node::TS_WORLD);
    holder->attachObject(sun);
}

} // namespace

void SceneView::buildScene() {
    log("Creating Terrain");
    fieldTerrain.load(sceneManager, paths.home + "/terrain.cfg", renderWindow != nullptr,
                      [this](const std::string& why) { log(why.c_str()); });
    log("Turn Off Terrain");
    showTerrain(false);
    log("Create Basic");
    createBaseScene();
    requestFrame();
}

void SceneView::createBaseScene() {
    const FieldDimensions& d = sceneDimensions;
    const float s = d.unitScale;

    log("Set Viewport Color");
    if (renderWindow)
        renderWindow->getViewport(0)->setBackgroundColour(sceneBackgroundColour);
    log("Set Fog Color");
    // Linear fog runs from none at 2000 to full white at 4000; the density counts only in Ogre's
    // exponential modes.
    sceneManager->setFog(Ogre::FOG_LINEAR, Ogre::ColourValue(1, 1, 1, 1), 0.09f, 2000, 4000);
    lightTheGround(*sceneManager);
    // Only this renderer gets the point light and shadows. The sun casts none, so `light_1` is the
    // one light made here that does.
    if (rendererChoice == renderer::Shader) {
        if (sceneManager->hasLight("light_1"))
            sceneManager->destroyLight("light_1");
        log("Create Light");
        if (Ogre::Light* light = sceneManager->createLight("light_1")) {
            light->setType(Ogre::Light::LT_POINT);
            Ogre::SceneNode* lightNode = sceneManager->getRootSceneNode()->createChildSceneNode(
                Ogre::Vector3(1750, 900, 2250));
            lightNode->attachObject(light);
            light->setDiffuseColour(1, 1, 1);
            light->setSpecularColour(1, 1, 1);
            light->setCastShadows(true);
        }
        log("Setup Shadows");
        sceneManager->setShadowTechnique(Ogre::SHADOWTYPE_TEXTURE_MODULATIVE);
        // Modulative shadows multiply what they fall on by this colour, leaving half the
        // brightness.
        sceneManager->setShadowColour(Ogre::ColourValue(0.5f, 0.5f, 0.5f, 1));
    }

    // Before the field's entities load their materials, and with them the
    // textures; the yard lines' other materials share the fifty's texture.
    if (renderWindow)
        loadTexturesWithOwnMipmaps({"Tarvex/Turf", "Tarvex/FiftyYardLine"});
    log("Create Field Node");
    // With a `unitScale` of 20, a field length of 60 gives an x scale of 60 before `sceneScale` is
    // applied.
    Ogre::SceneNode* field =
        createFieldObject(sceneManager, "field_node", "field_entity", "field.mesh",
                          Ogre::Vector3(d.fieldLength * s / 20, 1, d.fieldWidth * s / 20));
    log("Create 50 Yard Line");
    // The Perspective camera finds this node by name through `cameraRig::trackedNodeName`, so the
    // two names must stay the same. The line spans the field's width at a fixed thickness of 22.
    Ogre::SceneNode* fifty =
        createFieldObject(sceneManager, "50yrdline_node", "50yrdline_entity", "50yardline.mesh",
                          Ogre::Vector3(22, 1, d.fieldWidth * s / 20));
    log("Create Center Yard Line");
    Ogre::SceneNode* centre =
        createFieldObject(sceneManager, "C_yrdline_node", "C_yrdline_entity", "centeryardline.mesh",
                          Ogre::Vector3(d.fieldLength * s / 20, 1, 22));
    log("Scale Field Objects");
    for (Ogre::SceneNode* node : {field, fifty, centre})
        node->scale(sceneScale, sceneScale, sceneScale);

    log("Create Width Yard Lines");
    createYardLines(true);
    log("Create Length Yard Lines");
    createYardLines(false);

    log("Done Creating Basic Scene");
    requestFrame();
    log("Rendered Scene");
}

// Lays one stretched `yardline.mesh` for each grid offset. Width lines run along z and are spaced
// along x; length lines are the same mesh given a quarter turn and spaced along z.
void SceneView::createYardLines(bool widthLines) {
    const FieldDimensions& d = sceneDimensions;
    const float s = d.unitScale;
    // `across` is the extent the lines are spread over, `along` the length of each line.
    const std::uint32_t across = widthLines ? d.gridLength : d.gridWidth;
    const float along = static_cast<float>(widthLines ? d.gridWidth : d.gridLength);
    const std::uint32_t step = gridStepOf(d);
    // Names count from the grid's +x or +z edge in unscaled lengths: lines closer
    // than one apart would share a name.
    if (!std::isfinite(s) || !(s * static_cast<float>(step) >= 1))
        return;
    // Offsets count from the grid's middle, names from its edge: on a grid 60 across with a
    // `unitScale` of 20, the line at offset 20 is numbered (30 - 20) * 20 = 200.
    const double half = across / 2.0;
    const std::vector<double> offsets = gridLineOffsets(across, step);
    const Ogre::Radian quarterTurn = Ogre::Degree(90);
    for (auto line = offsets.rbegin(); line != offsets.rend(); ++line) {
        char name[64];
        std::snprintf(name, sizeof name,
                      widthLines ? "sceneobject_mainyardline_node_h_%d"
                                 : "sceneobject_mainyardline_node_w_%d",
                      static_cast<int>(std::lround((half - *line) * s)));
        const float middle = widthLines ? fieldSpace::centreX : fieldSpace::centreZ;
        // Positions use the scene's length of a unit, unlike the names, which use the unscaled
        // one.
        const float at = middle + static_cast<float>(*line * sceneLengthOfUnit(d));
        const Ogre::Vector3 position = widthLines ? Ogre::Vector3(at, 0.2f, fieldSpace::centreZ)
                                                  : Ogre::Vector3(fieldSpace::centreX, 0.2f, at);
        Ogre::SceneNode* node = sceneManager->getRootSceneNode()->createChildSceneNode(
            name, position, Ogre::Quaternion::IDENTITY);
        Ogre::Entity* entity =
            sceneManager->createEntity(std::string(name) + "Node", "yardline.mesh");
        node->attachObject(entity);
        node->scale(sceneScale, sceneScale, sceneScale);
        // The scale acts on the mesh's own axes, so z is the line's length for both kinds,
        // whatever the turn below does.
        node->scale(12, widthLines ? 0.5f : 0.4f, along * s / 20);
        if (!widthLines)
            node->rotate(Ogre::Vector3::UNIT_Y, quarterTurn, Ogre::Node::TS_LOCAL);
        entity->setCastShadows(false);
    }
}
