#include "EditorFixture.h"

#include "editor/SceneModel.h"
#include "export3d/GltfFile.h"
#include "model/FieldSpace.h"
#include "model/Units.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The default kit's bunkers, placed and exported as the editor shows them.
class Export3D : public EditorFixture {
protected:
    const KitItem& item(const std::string& model) const {
        const auto& items = kits.kit(0).items;
        const auto found = std::find_if(items.begin(), items.end(), [&](const KitItem& i) {
            return i.modelName == model + ".mesh";
        });
        EXPECT_NE(found, items.end()) << model;
        return *found;
    }
    void place(const std::string& model, const Ogre::Vector3& at, float degrees) {
        const Ogre::Quaternion turn(Ogre::Degree(degrees), Ogre::Vector3::UNIT_Y);
        editorApp.document.addBunkers(
            "Place", {Bunker{0, model, {at.x, at.y, at.z}, {turn.w, turn.x, turn.y, turn.z}}},
            false);
    }
    std::vector<std::string> names() const {
        std::vector<std::string> named;
        for (std::size_t i = 0; i < bunkerCount(); ++i)
            named.push_back("bunker " + std::to_string(i + 1));
        return named;
    }
};

struct Extent {
    aiVector3D low{std::numeric_limits<float>::max()};
    aiVector3D high{-std::numeric_limits<float>::max()};
    aiVector3D size() const { return high - low; }
};

// The node's meshes (its first `count`) as placed: their vertices through the
// node's transform.
Extent placedExtent(const aiScene& scene, const aiNode& node, unsigned count = ~0u) {
    Extent extent;
    for (unsigned m = 0; m < std::min(count, node.mNumMeshes); ++m) {
        const aiMesh& mesh = *scene.mMeshes[node.mMeshes[m]];
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            const aiVector3D at = node.mTransformation * mesh.mVertices[v];
            for (unsigned k = 0; k < 3; ++k) {
                extent.low[k] = std::min(extent.low[k], at[k]);
                extent.high[k] = std::max(extent.high[k], at[k]);
            }
        }
    }
    return extent;
}

// Within 1 % of the kit's true size.
void expectSize(const aiVector3D& measured, double x, double y, double z) {
    EXPECT_NEAR(measured.x, x, 0.01 * x);
    EXPECT_NEAR(measured.y, y, 0.01 * y);
    EXPECT_NEAR(measured.z, z, 0.01 * z);
}

TEST_F(Export3D, TheFieldAndEachBunkerReadBackAtTrueSizeInMeters) {
    // 30 by 16 yards; a snake beam along the field, another turned across it, a can.
    const float metre = meters().scale * fieldSpace::sceneScale;
    place("Snake.mesh", {1250 - 5 * metre, 0, 1250}, 0);
    place("Snake.mesh", {1250 + 5 * metre, 0, 1250 + 2 * metre}, 90);
    place("Can.mesh", {1250, 0, 1250 - 4 * metre}, 0);
    const BunkerFacts snake = item("Snake").facts;
    const BunkerFacts can = item("Can").facts;
    ASSERT_GT(snake.longSide, 2.5); // the kit's table: about 9.7 by 1.5 ft, 2.5 ft high
    ASSERT_GT(can.height, 1.5);

    const SceneModel model = sceneModelOf(editorApp, names(), "finals");
    EXPECT_TRUE(model.missingModels.empty());
    for (const char* file : {"finals.glb", "finals.gltf"}) {
        SCOPED_TRACE(file);
        const GltfWritten written = writeGltf(model.field, home.file(file));
        ASSERT_TRUE(written.written) << written.error;
        Assimp::Importer importer;
        const aiScene* scene = importer.ReadFile(home.file(file), 0);
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
        const aiNode& root = *scene->mRootNode;
        ASSERT_EQ(root.mNumChildren, 4u); // the field's, then one a bunker
        EXPECT_STREQ(root.mChildren[0]->mName.C_Str(), "Field");
        EXPECT_STREQ(root.mChildren[1]->mName.C_Str(), "bunker 1");
        EXPECT_STREQ(root.mChildren[3]->mName.C_Str(), "bunker 3");
        // Both snake beams share their model's meshes.
        ASSERT_GT(root.mChildren[1]->mNumMeshes, 0u);
        EXPECT_EQ(root.mChildren[1]->mMeshes[0], root.mChildren[2]->mMeshes[0]);

        // The turf (the field's first mesh) spans the field, flat on y: 30 by
        // 16 yards in meters.
        const Extent field = placedExtent(*scene, *root.mChildren[0], 1);
        EXPECT_NEAR(field.size().x, 30 * 0.9144, 0.01);
        EXPECT_NEAR(field.size().z, 16 * 0.9144, 0.01);
        EXPECT_LT(field.size().y, 0.05);
        EXPECT_NEAR(field.low.x, -15 * 0.9144, 0.01); // the centre at the origin

        expectSize(placedExtent(*scene, *root.mChildren[1]).size(), snake.longSide, snake.height,
                   snake.shortSide);
        const Extent across = placedExtent(*scene, *root.mChildren[2]);
        expectSize(across.size(), snake.shortSide, snake.height, snake.longSide);
        EXPECT_NEAR((across.low.x + across.high.x) / 2, 5, 0.05);
        EXPECT_NEAR((across.low.z + across.high.z) / 2, 2, 0.05);
        EXPECT_NEAR(across.low.y, 0, 0.01); // standing on the ground, y up
        expectSize(placedExtent(*scene, *root.mChildren[3]).size(), can.longSide, can.height,
                   can.shortSide);
    }
}

TEST_F(Export3D, TheFileHoldsWhatTheEditorShows) {
    const std::size_t withLines = sceneModelOf(editorApp, {}, "").field.models[0].surfaces.size();
    // Turf, the 50, the centre line and 7 + 3 grid lines of the default field.
    EXPECT_EQ(withLines, 13u);
    editorApp.showYardLines(false);
    editorApp.showCentreYardLine(false);
    const FieldModel field = sceneModelOf(editorApp, {}, "").field;
    EXPECT_EQ(field.models[0].surfaces.size(), 2u);
    // The turf carries its picture.
    const ModelMaterial& turf = field.materials[field.models[0].surfaces[0].material];
    EXPECT_EQ(turf.textureName, "turf.png");
    EXPECT_EQ(turf.textureBytes.rfind("\x89PNG", 0), 0u);
}

TEST_F(Export3D, BunkersWithoutTheirModelsAreLeftOutAndNamed) {
    place(defaultKitModel(0), {1250, 0, 1250}, 0);
    place("Gone.mesh", {1260, 0, 1250}, 0);
    ASSERT_EQ(editorApp.sceneSync.placeholders().size(), 1u);
    const SceneModel model = sceneModelOf(editorApp, names(), "finals");
    EXPECT_EQ(model.missingModels, std::vector<std::string>{"Gone.mesh"});
    ASSERT_EQ(model.field.nodes.size(), 2u);
    EXPECT_EQ(model.field.nodes[1].name, "bunker 1");
}

} // namespace
