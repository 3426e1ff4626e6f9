#include "view/EditorApp.h"

#include "view/EnginePaths.h"

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgrePlugin.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreTextureManager.h>

void EditorApp::startHeadless(const std::string& mediaFolder) {
    engineLog = new Ogre::LogManager;
    engineLog->createLog("headless.log", true, false, true);
    root = new Ogre::Root("", "", "");
    headlessBuffers = new Ogre::DefaultHardwareBufferManager;
    Ogre::MaterialManager::getSingleton().initialise();
    headlessTextures = new Ogre::DefaultTextureManager;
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
    rayQuery = sceneManager->createRayQuery(Ogre::Ray(), 0xFFFFFFFF);
}
