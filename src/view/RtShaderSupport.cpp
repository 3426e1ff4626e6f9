/*
 * Gives materials a shader technique the first time a viewport needs one. Attaching switches the
 * viewport to the generator's scheme; when a material lacks a technique for it, Ogre calls the
 * listener, which has one generated and returns it.
 */
#include "view/RtShaderSupport.h"

#include <OgreException.h>
#include <OgreMaterialManager.h>
#include <OgreRTShaderSystem.h>
#include <OgreTechnique.h>
#include <OgreViewport.h>

using Ogre::RTShader::ShaderGenerator;

class RtShaderSupport::TechniqueResolver : public Ogre::MaterialManager::Listener {
public:
    Ogre::Technique* handleSchemeNotFound(unsigned short, const Ogre::String& schemeName,
                                          Ogre::Material* material, unsigned short,
                                          const Ogre::Renderable*) override {
        // Null leaves other schemes to Ogre's own fallback.
        if (schemeName != ShaderGenerator::DEFAULT_SCHEME_NAME)
            return nullptr;
        auto& generator = ShaderGenerator::getSingleton();
        if (!generator.createShaderBasedTechnique(
                *material, Ogre::MaterialManager::DEFAULT_SCHEME_NAME, schemeName))
            return nullptr;
        generator.validateMaterial(schemeName, material->getName(), material->getGroup());
        // The generator added its technique to the material itself, so it is found there by scheme
        // name.
        for (Ogre::Technique* technique : material->getTechniques())
            if (technique->getSchemeName() == schemeName)
                return technique;
        return nullptr;
    }
};

RtShaderSupport::RtShaderSupport() {
    // A throw here leaves nothing registered, as the destructor won't run.
    if (!ShaderGenerator::initialize())
        OGRE_EXCEPT(Ogre::Exception::ERR_INTERNAL_ERROR, "The shader generator did not start",
                    "RtShaderSupport");
    resolver = new TechniqueResolver;
    Ogre::MaterialManager::getSingleton().addListener(resolver);
}

RtShaderSupport::~RtShaderSupport() {
    // The manager must drop its pointer before the resolver is deleted, so this has to run while
    // the material manager still exists.
    Ogre::MaterialManager::getSingleton().removeListener(resolver);
    delete resolver;
    ShaderGenerator::destroy();
}

void RtShaderSupport::attach(Ogre::SceneManager* sceneManager, Ogre::Viewport* viewport) {
    ShaderGenerator::getSingleton().addSceneManager(sceneManager);
    viewport->setMaterialScheme(ShaderGenerator::DEFAULT_SCHEME_NAME);
}
