/*
 * Starts the engine on a HeadlessEngine's root; the order is binding, since the plugin must be
 * loaded and initialised before its scene manager type can be created, and the camera and ray
 * query need that scene manager.
 */
#include "view/SceneView.h"

#include "engine/HeadlessEngine.h"
#include "view/EnginePaths.h"

#include <OgrePlugin.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>

void SceneView::startHeadless(const std::string& mediaFolder) {
    headlessEngine = std::make_unique<HeadlessEngine>();
    root = &headlessEngine->root();
    root->loadPlugin(std::string(enginePluginFolder) + "/Plugin_OctreeSceneManager");
    for (Ogre::Plugin* plugin : root->getInstalledPlugins())
        plugin->initialise();
    if (!mediaFolder.empty())
        Ogre::ResourceGroupManager::getSingleton().addResourceLocation(mediaFolder, "FileSystem",
                                                                       Ogre::RGN_DEFAULT);
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
    sceneManager = root->createSceneManager("OctreeSceneManager");
    sceneSync.attach(sceneManager);
    createPlayerCamera();
    // All flag bits are asked for, yet objects whose query flags are 0, such as the overlays from
    // groundLines, still never match.
    rayQuery = sceneManager->createRayQuery(Ogre::Ray(), 0xFFFFFFFF);
}
