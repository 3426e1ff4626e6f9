// The headless engine that tarvex-plan, tarvex-kit, the media generator and the
// editor's tests start: started and stopped again in one process, silent.
#include "engine/HeadlessEngine.h"

#include "TempDir.h"

#include <gtest/gtest.h>

#include <OgreHardwareBufferManager.h>
#include <OgreLogManager.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreResourceGroupManager.h>
#include <OgreRoot.h>
#include <OgreSubMesh.h>
#include <OgreTextureManager.h>

#include <filesystem>

namespace {

// What every user of the engine does with it: a material, a mesh written to a
// file and read back through a resource location.
std::size_t writeAndReadATriangle(const TempDir& folder) {
    Ogre::MaterialManager::getSingleton().create("Triangle/Red", Ogre::RGN_DEFAULT);
    Ogre::ManualObject builder("triangle");
    builder.begin("Triangle/Red", Ogre::RenderOperation::OT_TRIANGLE_LIST);
    for (const Ogre::Vector3& corner :
         {Ogre::Vector3(0, 0, 0), Ogre::Vector3(1, 0, 0), Ogre::Vector3(0, 0, 1)})
        builder.position(corner);
    builder.end();
    Ogre::MeshPtr made = builder.convertToMesh("made.mesh");
    Ogre::MeshSerializer().exportMesh(made.get(), folder.file("triangle.mesh"));
    Ogre::MeshManager::getSingleton().remove(made);

    auto& resources = Ogre::ResourceGroupManager::getSingleton();
    resources.addResourceLocation(folder.path.string(), "FileSystem", Ogre::RGN_DEFAULT);
    resources.initialiseAllResourceGroups();
    const Ogre::MeshPtr read =
        Ogre::MeshManager::getSingleton().load("triangle.mesh", Ogre::RGN_DEFAULT);
    EXPECT_EQ(read->getSubMesh(0)->getMaterialName(), "Triangle/Red");
    return read->getSubMesh(0)->vertexData->vertexCount;
}

bool anyEngineSingletonLeft() {
    return Ogre::Root::getSingletonPtr() || Ogre::LogManager::getSingletonPtr() ||
           Ogre::HardwareBufferManager::getSingletonPtr() ||
           Ogre::TextureManager::getSingletonPtr() || Ogre::MaterialManager::getSingletonPtr();
}

TEST(HeadlessEngine, StartsAgainAfterItStoppedAndSaysNothing) {
    const TempDir folder;
    const std::filesystem::path startedIn = std::filesystem::current_path();
    std::filesystem::current_path(folder.path);
    for (int run = 1; run <= 2; ++run) {
        ASSERT_FALSE(anyEngineSingletonLeft()) << "before run " << run;
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        {
            const HeadlessEngine engine;
            EXPECT_EQ(&engine.root(), Ogre::Root::getSingletonPtr());
            EXPECT_NE(Ogre::TextureManager::getSingletonPtr(), nullptr);
            EXPECT_EQ(writeAndReadATriangle(folder), 3u) << "run " << run;
        }
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "run " << run;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "run " << run;
        EXPECT_FALSE(anyEngineSingletonLeft()) << "after run " << run;
        // No log file where the engine was started, only the mesh it wrote.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path))
            EXPECT_EQ(entry.path().filename(), "triangle.mesh");
    }
    std::filesystem::current_path(startedIn);
}

} // namespace
