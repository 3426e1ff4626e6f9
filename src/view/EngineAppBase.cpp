/*
 * Frees the engine root and log, and fills Ogre's resource groups. Locations must be added before
 * the groups are initialised, because initialising parses only scripts in locations already known.
 */
#include "view/EngineAppBase.h"

#include <OgreCamera.h>
#include <OgreConfigFile.h>
#include <OgreLogManager.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>

EngineAppBase::~EngineAppBase() {
    // The call names its class because an override is already gone when this destructor runs.
    EngineAppBase::destroyRoot();
}

void EngineAppBase::destroyRoot() {
    // The root goes first, as it still logs while shutting down. Nulling both makes a repeated
    // call harmless.
    delete root;
    root = nullptr;
    delete engineLog;
    engineLog = nullptr;
}

void EngineAppBase::addResourceLocations(const std::string& home) {
    Ogre::ConfigFile resources;
    resources.load(home + "/resources.cfg", "\t:=", true);
    auto& manager = Ogre::ResourceGroupManager::getSingleton();
    // A relative location is the home's, wherever the program was started.
    for (const auto& section : resources.getSettingsBySection())
        for (const auto& entry : section.second)
            manager.addResourceLocation(entry.second.empty() || entry.second.front() == '/'
                                            ? entry.second
                                            : home + "/" + entry.second,
                                        entry.first, section.first, false);
}

void EngineAppBase::initialiseResourceGroups() {
    Ogre::ResourceGroupManager::getSingleton().initialiseAllResourceGroups();
}
