/*
 * Starts Ogre with no renderer: the log first, so that Root finds one and makes none of its own,
 * then the managers for buffers, materials and textures.
 */
#include "engine/HeadlessEngine.h"

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreMaterialManager.h>
#include <OgreRoot.h>
#include <OgreTextureManager.h>

HeadlessEngine::HeadlessEngine() : log_(std::make_unique<Ogre::LogManager>()) {
    log_->createLog("", true, false, true);
    root_ = std::make_unique<Ogre::Root>("", "", "");
    buffers_ = std::make_unique<Ogre::DefaultHardwareBufferManager>();
    Ogre::MaterialManager::getSingleton().initialise();
    textures_ = std::make_unique<Ogre::DefaultTextureManager>();
}

// Defined here because unique_ptr needs the complete Ogre types to delete them.
HeadlessEngine::~HeadlessEngine() = default;
