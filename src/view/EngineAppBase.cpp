#include "view/EngineAppBase.h"

#include <OgreCamera.h>
#include <OgreConfigFile.h>
#include <OgreLogManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>

EngineAppBase::~EngineAppBase() {
    EngineAppBase::destroyRoot();
}

void EngineAppBase::destroyRoot() {
    delete root;
    root = nullptr;
    delete engineLog;
    engineLog = nullptr;
}

void EngineAppBase::addResourceLocations() {
    Ogre::ConfigFile resources;
    resources.load("resources.cfg", "\t:=", true);
    auto& manager = Ogre::ResourceGroupManager::getSingleton();
    for (const auto& section : resources.getSettingsBySection())
        for (const auto& entry : section.second)
            manager.addResourceLocation(entry.second, entry.first, section.first, false);
}

void EngineAppBase::initialiseResourceGroups() {
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
}
