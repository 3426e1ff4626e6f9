/*
 * Writes a small made-up field with writeGltf and looks at what ends up on disk. The first test
 * reads each format back through Assimp and compares node names, shared meshes, placed sizes,
 * colours and the turf picture with what went in. The second makes the write fail in four ways and
 * checks both the error text and that the target folder is as it was before. Both start from the
 * same field, so a change to its numbers must be carried into the expected values of the first
 * test.
 */
#include "export3d/GltfFile.h"

#include "TempDir.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace fs = std::filesystem;

namespace {

// A 1 x 1 PNG of turf green.
const std::string turfPicture(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00\x00"
    "\x00\x01\x08\x02\x00\x00\x00\x90\x77\x53\xde\x00\x00\x00\x0c\x49\x44\x41\x54\x78\x9c\x63"
    "\x30\x69\xb1\x00\x00\x01\xe0\x00\xf1\x3d\x54\x87\xfc\x00\x00\x00\x00\x49\x45\x4e\x44\xae"
    "\x42\x60\x82",
    69);

// A box of these sides standing on the ground, centred over the origin.
ModelSurface box(float x, float y, float z) {
    ModelSurface surface;
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner number pick the side on each axis: bit 0 for x, bit 1 for height,
        // bit 2 for z. Corner 5 (binary 101) of box(2, 1, 0.5) is therefore (1, 0, 0.25).
        surface.positions.push_back(
            {corner & 1 ? x / 2 : -x / 2, corner & 2 ? y : 0, corner & 4 ? z / 2 : -z / 2});
        surface.colours.push_back({0.8f, 0.1f, 0.1f, 1});
    }
    // Two triangles a side, in the order low z, high z, ground, top, low x, high x. The indices
    // depend on the corner numbering of the loop above.
    surface.triangles = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                         2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    // An index into the materials of smallField, where 1 is "Bunker"; reordering that list would
    // paint the boxes with the turf.
    surface.material = 1;
    return surface;
}

// A turf of 30 by 20 m, a painted picture on it, two boxes of one model.
FieldModel smallField() {
    FieldModel field;
    field.name = "finals";
    field.materials = {{"Turf", {1, 1, 1, 1}, "turf.png", turfPicture},
                       {"Bunker", {1, 1, 1, 1}, {}, {}}};
    ModelSurface turf;
    turf.positions = {{-15, 0, -10}, {15, 0, -10}, {15, 0, 10}, {-15, 0, 10}};
    turf.normals.assign(4, {0, 1, 0});
    // The 0.75 is deliberately not symmetric: read from the other edge of the picture it becomes
    // 0.25, so a flipped v shows up in the test.
    turf.uvs = {{0, 0}, {1, 0}, {1, 0.75f}, {0, 0.75f}};
    turf.triangles = {0, 2, 1, 0, 3, 2};
    field.models = {{"Field", {turf}}, {"Brick", {box(2, 1, 0.5f)}}};
    // A quaternion holds the cosine and sine of half the angle, and for 90 degrees both are the
    // root of one half.
    const float half = std::sqrt(0.5f); // a quarter turn about y
    // Each node gives its name, the index of its model, its position and its rotation with w
    // first. The last two both name model 1, which the check for a shared mesh needs.
    field.nodes = {{"Field", 0, {0, 0, 0}, {1, 0, 0, 0}},
                   {"1 SD", 1, {3, 0, -2}, {half, 0, half, 0}},
                   {"2 SD", 1, {-4, 0, 1}, {1, 0, 0, 0}}};
    return field;
}

// Bounds that start inside out, low at the largest float and high at the most negative, so that
// the first vertex merged replaces both. With no vertex merged, low stays above high.
struct Box {
    aiVector3D low{std::numeric_limits<float>::max()};
    aiVector3D high{-std::numeric_limits<float>::max()};
    aiVector3D size() const { return high - low; }
};

// The node's meshes as placed, in the file's lengths.
Box placedBounds(const aiScene& scene, const aiNode& node) {
    Box bounds;
    for (unsigned m = 0; m < node.mNumMeshes; ++m) {
        const aiMesh& mesh = *scene.mMeshes[node.mMeshes[m]];
        for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
            // Only the node's own transformation is applied. That is enough for nodes hanging
            // directly from an untransformed root; a deeper node would also need those of its
            // parents.
            const aiVector3D at = node.mTransformation * mesh.mVertices[v];
            bounds.low = aiVector3D(std::min(bounds.low.x, at.x), std::min(bounds.low.y, at.y),
                                    std::min(bounds.low.z, at.z));
            bounds.high = aiVector3D(std::max(bounds.high.x, at.x), std::max(bounds.high.y, at.y),
                                     std::max(bounds.high.z, at.z));
        }
    }
    return bounds;
}

void expectNear(const aiVector3D& actual, const aiVector3D& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST(GltfFile, EachFormatReadsBackWithItsNodesSizesColoursAndPicture) {
    for (const char* file : {"finals.glb", "finals.gltf"}) {
        SCOPED_TRACE(file);
        // A fresh folder for each format, so that the count of files after the .glb sees nothing
        // from another round.
        TempDir folder;
        const GltfWritten written = writeGltf(smallField(), folder.file(file));
        ASSERT_TRUE(written.written) << written.error;

        Assimp::Importer importer;
        // Flags of 0 ask Assimp for no post-processing, so meshes are not merged or split and the
        // vertex looked up by index below is the one written. The importer owns the scene and has
        // to outlive its use.
        const aiScene* scene = importer.ReadFile(folder.file(file), 0);
        ASSERT_NE(scene, nullptr) << importer.GetErrorString();
        const aiNode& root = *scene->mRootNode;
        EXPECT_STREQ(root.mName.C_Str(), "finals");
        ASSERT_EQ(root.mNumChildren, 3u);
        EXPECT_STREQ(root.mChildren[0]->mName.C_Str(), "Field");
        EXPECT_STREQ(root.mChildren[1]->mName.C_Str(), "1 SD");
        EXPECT_STREQ(root.mChildren[2]->mName.C_Str(), "2 SD");
        // One mesh for the turf, one for the model both bunkers share.
        EXPECT_EQ(scene->mNumMeshes, 2u);
        ASSERT_EQ(root.mChildren[1]->mNumMeshes, 1u);
        ASSERT_EQ(root.mChildren[2]->mNumMeshes, 1u);
        EXPECT_EQ(root.mChildren[1]->mMeshes[0], root.mChildren[2]->mMeshes[0]);

        const Box turf = placedBounds(*scene, *root.mChildren[0]);
        expectNear(turf.size(), {30, 0, 20});
        // Turned a quarter about y: 2 m long across, 1 m high up.
        const Box turned = placedBounds(*scene, *root.mChildren[1]);
        expectNear(turned.size(), {0.5f, 1, 2});
        // The turned box reaches 0.25 either side of x = 3 and 1 either side of z = -2, so its low
        // corner is (3 - 0.25, 0, -2 - 1).
        expectNear(turned.low, {2.75f, 0, -3});
        expectNear(placedBounds(*scene, *root.mChildren[2]).size(), {2, 1, 0.5f});

        const aiMesh& brick = *scene->mMeshes[root.mChildren[2]->mMeshes[0]];
        ASSERT_TRUE(brick.HasVertexColors(0));
        EXPECT_NEAR(brick.mColors[0][0].r, 0.8f, 1e-4f);
        const aiMesh& field = *scene->mMeshes[root.mChildren[0]->mMeshes[0]];
        ASSERT_TRUE(field.HasTextureCoords(0));
        // Read back in Assimp's way, from the picture's foot: the file keeps ours.
        EXPECT_NEAR(field.mTextureCoords[0][2].y, 1 - 0.75f, 1e-4f);

        aiString picture;
        ASSERT_EQ(
            scene->mMaterials[field.mMaterialIndex]->GetTexture(aiTextureType_DIFFUSE, 0, &picture),
            aiReturn_SUCCESS);
        if (fs::path(file).extension() == ".glb") {
            ASSERT_EQ(scene->mNumTextures, 1u);
            // For a compressed embedded picture Assimp gives the number of bytes in mWidth, not
            // pixels, so that many bytes are the whole PNG.
            const aiTexture& embedded = *scene->mTextures[0];
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(embedded.pcData), embedded.mWidth),
                      turfPicture);
            // The picture and the buffer are inside the .glb, so it must be the one file in the
            // folder.
            EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), {}), 1);
        } else {
            // The picture beside a .gltf takes the stem of the model file before its own name,
            // "finals" and "turf.png" here.
            EXPECT_STREQ(picture.C_Str(), "finals_turf.png");
            EXPECT_EQ(folder.read("finals_turf.png"), turfPicture);
            EXPECT_TRUE(folder.exists("finals.bin"));
        }
    }
}

TEST(GltfFile, AFileThatCannotBeWrittenLeavesNothingBehind) {
    FieldModel broken = smallField();
    // The box has vertices 0 to 7, so 8 is the first index past the end. Two valid corners follow
    // to keep the list a multiple of three, leaving the bad corner as the one thing wrong.
    broken.models[1].surfaces[0].triangles.push_back(8); // a corner without a vertex
    broken.models[1].surfaces[0].triangles.push_back(0);
    broken.models[1].surfaces[0].triangles.push_back(1);
    const struct {
        const char* name;
        FieldModel field;
        const char* file;
        const char* error;
    } cases[] = {
        {"a folder that is not there", smallField(), "gone/finals.glb",
         "finals.glb: No such file or directory"},
        // Its picture and buffers are made first: they go again.
        {"a .gltf whose place is a folder", smallField(), "taken.gltf",
         "taken.gltf: not a regular file"},
        {"neither .gltf nor .glb", smallField(), "finals.obj", "not a .gltf or .glb file"},
        {"a model that does not hold together", broken, "finals.glb",
         "Brick: a triangle's corner has no vertex"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir folder;
        // Made for every case, not just the one that writes to it, so that one expected listing
        // serves them all.
        fs::create_directory(folder.path / "taken.gltf");
        const GltfWritten written = writeGltf(c.field, folder.file(c.file));
        EXPECT_FALSE(written.written);
        EXPECT_EQ(written.error, c.error);
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(folder.path))
            left.push_back(entry.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"taken.gltf"});
        // The listing above does not look inside the folder, so a file left in there needs its own
        // check.
        EXPECT_TRUE(fs::is_empty(folder.path / "taken.gltf"));
    }
}

} // namespace
