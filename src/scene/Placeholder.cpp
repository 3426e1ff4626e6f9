/*
 * The box mesh and its material are built in code on the first call of `meshName` and kept in the
 * engine's internal resource group, where later calls find them by name. The vertices are laid out
 * in a manual object of a temporary scene manager and converted to a mesh that outlives both. The
 * engine's root must exist before the first call.
 */
#include "scene/Placeholder.h"

#include "model/Units.h"

#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>
#include <OgreRoot.h>
#include <OgreSceneManager.h>
#include <OgreTechnique.h>

namespace {

constexpr const char* boxMesh = "Tarvex/Placeholder.mesh";
constexpr const char* boxMaterial = "Tarvex/Placeholder";
const Ogre::ColourValue warningColour(1.0f, 0.45f, 0.05f);

void makeMaterial() {
    Ogre::MaterialManager& materials = Ogre::MaterialManager::getSingleton();
    // Creating a second resource under a taken name throws, so the material is looked up first.
    if (materials.resourceExists(boxMaterial, Ogre::RGN_INTERNAL))
        return;
    Ogre::MaterialPtr material = materials.create(boxMaterial, Ogre::RGN_INTERNAL);
    Ogre::Pass* pass = material->getTechnique(0)->getPass(0);
    pass->setAmbient(warningColour * 0.6f);
    pass->setDiffuse(warningColour);
    pass->setSelfIllumination(warningColour * 0.25f);
}

// Six faces with their normals, standing on the ground about the origin.
void makeMesh() {
    makeMaterial();
    Ogre::SceneManager* scratch = Ogre::Root::getSingleton().createSceneManager();
    Ogre::ManualObject* box = scratch->createManualObject();
    // Half of 1.2 meters in the models' own unit; `sceneScale` is left out because
    // `SceneSync::add` puts it on the node.
    const float half = placeholder::sideMeters * meters().scale / 2;
    box->begin(boxMaterial, Ogre::RenderOperation::OT_TRIANGLE_LIST, Ogre::RGN_INTERNAL);
    const Ogre::Vector3 normals[] = {Ogre::Vector3::UNIT_X,  Ogre::Vector3::NEGATIVE_UNIT_X,
                                     Ogre::Vector3::UNIT_Y,  Ogre::Vector3::NEGATIVE_UNIT_Y,
                                     Ogre::Vector3::UNIT_Z,  Ogre::Vector3::NEGATIVE_UNIT_Z};
    // Raised by half a side, so y runs from 0 to the full height.
    const Ogre::Vector3 centre(0, half, 0);
    std::uint32_t base = 0;
    for (const Ogre::Vector3& normal : normals) {
        const Ogre::Vector3 u = normal.perpendicular();
        // u, v and the normal form a right-handed set, so the corners below run counter-clockwise
        // seen from outside, the side the engine draws by default.
        const Ogre::Vector3 v = normal.crossProduct(u);
        for (const auto& [a, b] : {std::pair{-1.f, -1.f}, {1.f, -1.f}, {1.f, 1.f}, {-1.f, 1.f}}) {
            box->position(centre + (normal + u * a + v * b) * half);
            box->normal(normal);
        }
        box->quad(base, base + 1, base + 2, base + 3);
        // Faces share no corners, as each corner carries its face's normal: 24 vertices, with
        // `base` at 0, 4, 8 and so on up to 20.
        base += 4;
    }
    box->end();
    box->convertToMesh(boxMesh, Ogre::RGN_INTERNAL);
    scratch->destroyManualObject(box);
    Ogre::Root::getSingleton().destroySceneManager(scratch);
}

} // namespace

std::string placeholder::meshName() {
    if (!Ogre::MeshManager::getSingleton().resourceExists(boxMesh, Ogre::RGN_INTERNAL))
        makeMesh();
    return boxMesh;
}
