#pragma once

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreRoot.h>

// An engine with no render system and no console output: enough to build,
// read and write meshes.
struct HeadlessRoot {
    HeadlessRoot() { log.createLog("", true, false, true); }
    Ogre::LogManager log;
    Ogre::Root root{"", "", ""};
    Ogre::DefaultHardwareBufferManager buffers;
};
