#pragma once

namespace Ogre {
class SceneManager;
class Viewport;
} // namespace Ogre

// A render system without fixed function (OpenGL 3+) draws every material
// through shaders that the engine's shader generator writes on demand.
class RtShaderSupport {
public:
    // Initialises the generator; call before the resource groups are initialised.
    RtShaderSupport();
    ~RtShaderSupport();
    RtShaderSupport(const RtShaderSupport&) = delete;
    RtShaderSupport& operator=(const RtShaderSupport&) = delete;

    void attach(Ogre::SceneManager* sceneManager, Ogre::Viewport* viewport);

private:
    class TechniqueResolver;
    TechniqueResolver* resolver = nullptr;
};
