#pragma once

#include <string>

namespace Ogre {
class Root;
class LogManager;
} // namespace Ogre

// Owns the engine root and declares the set-up steps, in their order.
class EngineAppBase {
public:
    EngineAppBase() = default;
    EngineAppBase(const EngineAppBase&) = delete;
    EngineAppBase& operator=(const EngineAppBase&) = delete;
    virtual ~EngineAppBase();

    virtual bool start() = 0;
    virtual bool initialiseEngine() = 0;
    virtual bool configureRenderSystem() = 0;
    virtual void createPlayerCamera() = 0;
    virtual void buildScene() = 0;
    virtual void releaseScene() {}
    virtual void createMainViewport() = 0;
    // The locations that `home`/resources.cfg names, relative ones in `home`.
    virtual void addResourceLocations(const std::string& home);
    virtual void prepareResourceListener() {}
    virtual void initialiseResourceGroups();

    // Deletes the root (and the engine's log) now rather than at process exit,
    // while the display connection still exists.
    virtual void destroyRoot();

protected:
    Ogre::Root* root = nullptr;
    Ogre::LogManager* engineLog = nullptr;
};
