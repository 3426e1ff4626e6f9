#pragma once

#include <memory>

namespace Ogre {
class DefaultHardwareBufferManager;
class DefaultTextureManager;
class LogManager;
class Root;
} // namespace Ogre

// An engine without a render system and without a display: enough to build,
// read and write meshes and materials. Its log writes no file and nothing to
// the console. The engine's singletons allow one at a time in a process; a new
// one may start once the last has gone.
class HeadlessEngine {
public:
    HeadlessEngine();
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    Ogre::Root& root() const { return *root_; }

private:
    // Declared in the reverse of the order they must go in: the texture
    // manager before the root, the buffer manager after it, the log last.
    std::unique_ptr<Ogre::LogManager> log_;
    std::unique_ptr<Ogre::DefaultHardwareBufferManager> buffers_;
    std::unique_ptr<Ogre::Root> root_;
    std::unique_ptr<Ogre::DefaultTextureManager> textures_;
};
