// tarvex-kit run as a user runs it, on models that the tests write, and its
// kits loaded and placed by the editor's own code.

#include "KitFixture.h"
#include "kits/PaletteColumn.h"
#include "model/FieldCoordinates.h"
#include "model/Units.h"
#include "plan/EngineFootprints.h"

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgrePass.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <QByteArray>

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// On the field a yard is 20 scene lengths before the scene's scale of 0.3, and
// a yard is 0.9144 m.
constexpr float worldPerMeter = 20 * 0.3f / 0.9144f;

struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

ToolRun tarvexKit(const TempDir& scratch, const std::vector<std::string>& arguments) {
    std::string command = std::string("'") + TARVEX_STAGE_BIN + "/tarvex-kit'";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    command += " >'" + scratch.file("out.txt") + "' 2>'" + scratch.file("err.txt") + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, scratch.read("out.txt"),
            scratch.read("err.txt")};
}

std::string entryOf(const std::string& kit, const std::string& name) {
    int error = 0;
    zip_t* archive = zip_open(kit.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    std::string bytes;
    if (zip_file_t* file = zip_fopen(archive, name.c_str(), 0)) {
        char buffer[4096];
        for (zip_int64_t n; (n = zip_fread(file, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(n));
        zip_fclose(file);
    }
    zip_discard(archive);
    return bytes;
}

// Replaces (or, with no bytes, drops) an entry of a kit.
void editEntry(const std::string& kit, const std::string& name, const std::string* bytes) {
    int error = 0;
    zip_t* archive = zip_open(kit.c_str(), 0, &error);
    ASSERT_NE(archive, nullptr);
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
    ASSERT_GE(index, 0) << name;
    if (bytes)
        zip_file_replace(archive, static_cast<zip_uint64_t>(index),
                         zip_source_buffer(archive, bytes->data(), bytes->size(), 0), 0);
    else
        zip_delete(archive, static_cast<zip_uint64_t>(index));
    ASSERT_EQ(zip_close(archive), 0);
}

using Corner = std::array<double, 3>;

// A box from `low`, `size` long on each axis, in each format the tests use.
std::vector<Corner> corners(Corner low, Corner size) {
    std::vector<Corner> points;
    for (int i = 0; i < 8; ++i)
        points.push_back({low[0] + (i & 1) * size[0], low[1] + (i >> 1 & 1) * size[1],
                          low[2] + (i >> 2 & 1) * size[2]});
    return points;
}
// Corner indices of the twelve triangles, wound outwards.
const int boxTriangles[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6}, {0, 1, 4}, {1, 5, 4},
                                 {2, 6, 3}, {3, 6, 7}, {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};

std::string objBox(Corner low, Corner size, const std::string& materialFile = "") {
    std::ostringstream obj;
    if (!materialFile.empty())
        obj << "mtllib " << materialFile << "\nusemtl painted\n";
    for (const Corner& c : corners(low, size))
        obj << "v " << c[0] << " " << c[1] << " " << c[2] << "\n";
    obj << "vt 0 0\nvt 1 0\nvt 0 1\n";
    for (const auto& t : boxTriangles)
        obj << "f " << t[0] + 1 << "/1 " << t[1] + 1 << "/2 " << t[2] + 1 << "/3\n";
    return obj.str();
}

std::string stlBox(Corner low, Corner size) {
    std::ostringstream stl;
    stl << "solid box\n";
    const std::vector<Corner> points = corners(low, size);
    for (const auto& t : boxTriangles) {
        stl << "facet normal 0 0 0\nouter loop\n";
        for (int corner : t)
            stl << "vertex " << points[corner][0] << " " << points[corner][1] << " "
                << points[corner][2] << "\n";
        stl << "endloop\nendfacet\n";
    }
    return stl.str() + "endsolid box\n";
}

// glTF 2.0 with its buffer in a data URI and a blue base colour.
std::string gltfBox(Corner low, Corner size) {
    QByteArray buffer;
    for (const Corner& c : corners(low, size))
        for (double value : c) {
            const float f = static_cast<float>(value);
            buffer.append(reinterpret_cast<const char*>(&f), sizeof f);
        }
    for (const auto& t : boxTriangles)
        for (int corner : t) {
            const std::uint16_t index = static_cast<std::uint16_t>(corner);
            buffer.append(reinterpret_cast<const char*>(&index), sizeof index);
        }
    const std::vector<Corner> points = corners(low, size);
    std::ostringstream gltf;
    gltf << R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
         << R"("meshes":[{"primitives":[{"attributes":{"POSITION":0},"indices":1,"material":0}]}],)"
         << R"("materials":[{"pbrMetallicRoughness":{"baseColorFactor":[0.1,0.2,0.9,1]}}],)"
         << R"("buffers":[{"byteLength":)" << buffer.size()
         << R"(,"uri":"data:application/octet-stream;base64,)" << buffer.toBase64().toStdString()
         << R"("}],"bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":96},)"
         << R"({"buffer":0,"byteOffset":96,"byteLength":72}],)"
         << R"("accessors":[{"bufferView":0,"componentType":5126,"count":8,"type":"VEC3",)"
         << R"("min":[)" << points[0][0] << "," << points[0][1] << "," << points[0][2]
         << R"(],"max":[)" << points[7][0] << "," << points[7][1] << "," << points[7][2] << "]},"
         << R"({"bufferView":1,"componentType":5123,"count":36,"type":"SCALAR"}]})";
    return gltf.str();
}

// Binary glTF: one textured triangle, its image inside the file.
std::string glbTriangle(const std::string& image) {
    const float corners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, /* uv */ 0, 0, 1, 0, 0, 1};
    std::string buffer(reinterpret_cast<const char*>(corners), sizeof corners);
    buffer += image;
    buffer.resize((buffer.size() + 3) / 4 * 4, '\0');
    std::string json =
        R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0]}],"nodes":[{"mesh":0}],)"
        R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"TEXCOORD_0":1},"material":0}]}],)"
        R"("materials":[{"pbrMetallicRoughness":{"baseColorTexture":{"index":0}}}],)"
        R"("textures":[{"source":0}],"images":[{"bufferView":2,"mimeType":"image/png"}],)"
        R"("buffers":[{"byteLength":)" +
        std::to_string(buffer.size()) +
        R"(}],"bufferViews":[{"buffer":0,"byteLength":36},)"
        R"({"buffer":0,"byteOffset":36,"byteLength":24},{"buffer":0,"byteOffset":60,"byteLength":)" +
        std::to_string(image.size()) +
        R"(}],"accessors":[{"bufferView":0,"componentType":5126,"count":3,"type":"VEC3",)"
        R"("min":[0,0,0],"max":[1,1,0]},{"bufferView":1,"componentType":5126,"count":3,)"
        R"("type":"VEC2"}]})";
    json.resize((json.size() + 3) / 4 * 4, ' ');
    auto word = [](std::uint32_t value) {
        return std::string(reinterpret_cast<const char*>(&value), sizeof value);
    };
    return "glTF" + word(2) + word(static_cast<std::uint32_t>(28 + json.size() + buffer.size())) +
           word(static_cast<std::uint32_t>(json.size())) + "JSON" + json +
           word(static_cast<std::uint32_t>(buffer.size())) + std::string("BIN\0", 4) + buffer;
}

// Collada in centimeters, with Z up.
std::string daeBox(Corner low, Corner size) {
    std::ostringstream dae;
    dae << R"(<?xml version="1.0"?><COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema")"
        << R"( version="1.4.1"><asset><unit meter="0.01"/><up_axis>Z_UP</up_axis></asset>)"
        << R"(<library_geometries><geometry id="g"><mesh><source id="p">)"
        << R"(<float_array id="a" count="24">)";
    for (const Corner& c : corners(low, size))
        dae << c[0] << " " << c[1] << " " << c[2] << " ";
    dae << R"(</float_array><technique_common><accessor source="#a" count="8" stride="3">)"
        << R"(<param name="X" type="float"/><param name="Y" type="float"/>)"
        << R"(<param name="Z" type="float"/></accessor></technique_common></source>)"
        << R"(<vertices id="v"><input semantic="POSITION" source="#p"/></vertices>)"
        << R"(<triangles count="12"><input semantic="VERTEX" source="#v" offset="0"/><p>)";
    for (const auto& t : boxTriangles)
        dae << t[0] << " " << t[1] << " " << t[2] << " ";
    dae << R"(</p></triangles></mesh></geometry></library_geometries><library_visual_scenes>)"
        << R"(<visual_scene id="s"><node id="n"><instance_geometry url="#g"/></node>)"
        << R"(</visual_scene></library_visual_scenes><scene><instance_visual_scene url="#s"/>)"
        << R"(</scene></COLLADA>)";
    return dae.str();
}

// FBX has no plain writer: the OBJ box, written as ASCII FBX by the importer's
// own library (the binary FBX that its 5.2 writes, its reader refuses:
// "block offset is out of range").
std::string fbxBox(Corner low, Corner size) {
    const std::string obj = objBox(low, size);
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFileFromMemory(obj.data(), obj.size(), 0, "obj");
    if (!scene)
        return {};
    Assimp::Exporter exporter;
    const aiExportDataBlob* blob = exporter.ExportToBlob(scene, "fbxa");
    return blob ? std::string(static_cast<const char*>(blob->data), blob->size) : std::string();
}

// A 2 by 2 PNG of one colour.
std::string png() {
    QImage image(2, 2, QImage::Format_RGB888);
    image.fill(QColor(200, 120, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Where the corners of a placed bunker's mesh stand in the scene.
Ogre::AxisAlignedBox placedCorners(Ogre::SceneNode& node) {
    node._update(true, false);
    const Ogre::Matrix4 toWorld = node._getFullTransform();
    const Ogre::Mesh& mesh = *static_cast<Ogre::Entity*>(node.getAttachedObject(0))->getMesh();
    Ogre::AxisAlignedBox box;
    for (const Ogre::SubMesh* sub : mesh.getSubMeshes()) {
        const Ogre::VertexData* data =
            sub->useSharedVertices ? mesh.sharedVertexData : sub->vertexData;
        const Ogre::VertexElement* position =
            data->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
        const auto buffer = data->vertexBufferBinding->getBuffer(position->getSource());
        Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
        for (std::size_t i = 0; i < data->vertexCount; ++i) {
            float* xyz = nullptr;
            position->baseVertexPointerToElement(
                static_cast<unsigned char*>(lock.pData) + i * buffer->getVertexSize(), &xyz);
            box.merge(toWorld * Ogre::Vector3(xyz[0], xyz[1], xyz[2]));
        }
    }
    return box;
}

class KitBuilder : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        fs::create_directory(folder());
    }
    fs::path folder() const { return home.path / "models"; }
    void put(const std::string& name, const std::string& bytes) const {
        std::ofstream(folder() / name, std::ios::binary) << bytes;
    }
    // Places the kit's first item at the field's centre, as a drop from the palette does.
    Ogre::SceneNode* placeFirstItem(const std::string& kit) {
        EXPECT_TRUE(fieldKit.load(kit)) << kit;
        if (!fieldKit.item(0))
            return nullptr;
        const auto ids = editorApp.document.addBunkers(
            "Place", {Bunker{0, fieldKit.item(0)->modelName, {1250, 0, 1250}, {1, 0, 0, 0}}},
            false);
        return editorApp.sceneSync.nodeOf(ids.front());
    }
    TempDir scratch;
};

TEST_F(KitBuilder, ObjGltfGlbAndStlPackIntoAKitThatChecksAndDrawsTheirMaterials) {
    put("crate.obj", objBox({0, 0, 0}, {1, 1, 1}, "crate.mtl"));
    put("crate.mtl", "newmtl painted\nKd 0.8 0.5 0.2\nmap_Kd textures\\wood.png\n");
    fs::create_directory(folder() / "textures");
    put("textures/wood.png", png());
    put("flag.gltf", gltfBox({0, 0, 0}, {2, 3, 0.5}));
    put("leaf.glb", glbTriangle(png()));
    put("pyramid.stl", stlBox({0, 0, 0}, {1, 1, 1}));
    const std::string kit = home.file("models.tvk");

    const ToolRun pack = tarvexKit(scratch, {"pack", folder().string(), kit});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_NE(pack.out.find("crate.obj gives no unit: taken as meters"), std::string::npos);
    EXPECT_NE(pack.out.find("pyramid.stl gives no unit"), std::string::npos);
    EXPECT_EQ(pack.out.find("flag.gltf"), std::string::npos) << "glTF is in meters";
    EXPECT_EQ(pack.out.find("leaf.glb"), std::string::npos) << "glTF is in meters";

    const ToolRun check = tarvexKit(scratch, {"check", kit});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find("4 items, no errors"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("flag: 2.00 x 0.50 x 3.00 m, 6.56 x 1.64 x 9.84 ft"),
              std::string::npos)
        << check.out;

    // The texture travels with the kit, the colours with the materials.
    ASSERT_TRUE(fieldKit.load(kit));
    ASSERT_EQ(fieldKit.itemCount(), 4u);
    std::vector<std::string> labels;
    for (const KitItem& item : fieldKit.items)
        labels.push_back(item.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"crate", "flag", "leaf", "pyramid"}));
    auto firstPass = [](const std::string& model) {
        const Ogre::MeshPtr mesh = Ogre::MeshManager::getSingleton().load(model, Ogre::RGN_DEFAULT);
        const Ogre::MaterialPtr material = Ogre::MaterialManager::getSingleton().getByName(
            mesh->getSubMesh(0)->getMaterialName(), Ogre::RGN_DEFAULT);
        return material ? material->getTechnique(0)->getPass(0) : nullptr;
    };
    const Ogre::Pass* crate = firstPass("crate.mesh");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->getDiffuse(), Ogre::ColourValue(0.8f, 0.5f, 0.2f));
    ASSERT_EQ(crate->getNumTextureUnitStates(), 1u);
    EXPECT_EQ(entryOf(kit, crate->getTextureUnitState(0)->getTextureName()), png());
    const Ogre::Pass* flag = firstPass("flag.mesh");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->getDiffuse(), Ogre::ColourValue(0.1f, 0.2f, 0.9f));
    EXPECT_EQ(flag->getNumTextureUnitStates(), 0u);
    const Ogre::Pass* leaf = firstPass("leaf.mesh");
    ASSERT_NE(leaf, nullptr);
    ASSERT_EQ(leaf->getNumTextureUnitStates(), 1u);
    EXPECT_EQ(entryOf(kit, leaf->getTextureUnitState(0)->getTextureName()), png());

    // Thumbnails show a model's colour, not grey: the flag's blue at the picture's middle.
    const QColor middle = fieldKit.items[1].thumbnail.pixelColor(64, 64);
    EXPECT_GT(middle.blue(), 2 * middle.red()) << middle.name().toStdString();
    EXPECT_GT(middle.blue(), 2 * middle.green()) << middle.name().toStdString();
}

TEST_F(KitBuilder, EngineMeshesAndImportedModelsShareAKit) {
    put("crate.obj", objBox({0, 0, 0}, {1, 1, 1}));
    const std::string first = home.file("first.tvk");
    ASSERT_EQ(tarvexKit(scratch, {"pack", folder().string(), first}).status, 0);
    fs::remove(folder() / "crate.obj");
    // The imported mesh, now an engine mesh of the folder with a script of its own.
    put("old.mesh", entryOf(first, "crate.mesh"));
    put("old.material", entryOf(first, "crate.material"));
    put("pyramid.stl", stlBox({0, 0, 0}, {1, 1, 1}));
    const std::string kit = home.file("mixed.tvk");
    const ToolRun pack = tarvexKit(scratch, {"pack", folder().string(), kit});
    ASSERT_EQ(pack.status, 0) << pack.err;
    EXPECT_EQ(entryOf(kit, "old.mesh"), entryOf(first, "crate.mesh"));
    EXPECT_NE(entryOf(kit, "info.txt").find("<old,old.bmp,old.mesh,old.material>"),
              std::string::npos);
    const ToolRun check = tarvexKit(scratch, {"check", kit});
    EXPECT_EQ(check.status, 0) << check.out;
    EXPECT_NE(check.out.find("2 items, no errors"), std::string::npos) << check.out;
}

TEST_F(KitBuilder, ModelsStandAtTheirTrueSizeOnTheField) {
    // Each file holds a box measuring `size` of its own lengths, away from its origin.
    struct Case {
        const char* file;
        std::vector<std::string> options;
        Corner size;
        Ogre::Vector3 meters; // width (x), height (y), depth (z) on the field
    };
    const double foot = 1 / 0.3048, inch = 1 / 0.0254, yard = 1 / 0.9144;
    const Case cases[] = {
        {"box.obj", {"--units", "m"}, {1, 1, 1}, {1, 1, 1}},
        {"box.obj", {"--units", "cm"}, {100, 100, 100}, {1, 1, 1}},
        {"box.stl", {"--units", "mm"}, {1000, 1000, 1000}, {1, 1, 1}},
        {"box.obj", {"--units", "ft"}, {foot, foot, foot}, {1, 1, 1}},
        {"box.obj", {"--units", "in"}, {inch, inch, inch}, {1, 1, 1}},
        {"box.obj", {"--units", "yd"}, {yard, yard, yard}, {1, 1, 1}},
        {"box.obj", {}, {1, 1, 1}, {1, 1, 1}},
        {"box.gltf", {}, {1, 1, 1}, {1, 1, 1}},
        {"box.gltf", {"--units", "cm"}, {100, 200, 300}, {1, 2, 3}},
        {"box.obj", {"--up", "y"}, {1, 2, 3}, {1, 2, 3}},
        {"box.stl", {"--up", "z"}, {1, 2, 3}, {1, 3, 2}},
        // Collada says its own unit (centimeters here) and up axis (Z).
        {"box.dae", {}, {100, 200, 300}, {1, 3, 2}},
        {"box.fbx", {"--units", "cm"}, {100, 200, 300}, {1, 2, 3}},
    };
    for (const Case& row : cases) {
        restart();
        const std::string name = std::string(row.file) + (row.options.empty() ? "" : " ") +
                                 (row.options.empty() ? "" : row.options[0] + " " + row.options[1]);
        SCOPED_TRACE(name);
        fs::remove_all(folder());
        fs::create_directory(folder());
        const Corner low{-7 * row.size[0], 5 * row.size[1], 3 * row.size[2]};
        const std::string extension = fs::path(row.file).extension().string();
        put(row.file, extension == ".obj"   ? objBox(low, row.size)
                      : extension == ".stl" ? stlBox(low, row.size)
                      : extension == ".dae" ? daeBox(low, row.size)
                      : extension == ".fbx" ? fbxBox(low, row.size)
                                            : gltfBox(low, row.size));
        std::vector<std::string> arguments{"pack"};
        arguments.insert(arguments.end(), row.options.begin(), row.options.end());
        const std::string kit = home.file("box.tvk");
        arguments.insert(arguments.end(), {folder().string(), kit});
        const ToolRun pack = tarvexKit(scratch, arguments);
        ASSERT_EQ(pack.status, 0) << pack.err;
        const bool unitGiven = !row.options.empty() && row.options[0] == "--units";
        EXPECT_EQ(pack.out.find("gives no unit") == std::string::npos,
                  unitGiven || extension == ".gltf" || extension == ".dae")
            << pack.out;

        Ogre::SceneNode* node = placeFirstItem(kit);
        ASSERT_NE(node, nullptr);
        const Ogre::AxisAlignedBox box = placedCorners(*node);
        const Ogre::Vector3 expected = row.meters * worldPerMeter;
        EXPECT_NEAR(box.getSize().x, expected.x, expected.x / 100);
        EXPECT_NEAR(box.getSize().y, expected.y, expected.y / 100);
        EXPECT_NEAR(box.getSize().z, expected.z, expected.z / 100);
        // On the ground, centred where it was dropped.
        EXPECT_NEAR(box.getMinimum().y, 0, 1e-3);
        EXPECT_NEAR(box.getCenter().x, 1250, 1e-2);
        EXPECT_NEAR(box.getCenter().z, 1250, 1e-2);
    }
}

TEST_F(KitBuilder, TheCheckTheToolTipTheTapeAndTheSheetAgreeOnAModelsSizeInFeet) {
    // A box 1.2 m long, 0.6 m wide and 1 m high: 3.94 x 1.97 x 3.28 ft.
    put("box.obj", objBox({-0.6, 0, -0.3}, {1.2, 1, 0.6}));
    const std::string kit = home.file("box.tvk");
    ASSERT_EQ(tarvexKit(scratch, {"pack", "--units", "m", folder().string(), kit}).status, 0);
    const ToolRun check = tarvexKit(scratch, {"check", kit});
    EXPECT_NE(check.out.find("1.20 x 0.60 x 1.00 m, 3.94 x 1.97 x 3.28 ft"), std::string::npos)
        << check.out;

    Ogre::SceneNode* node = placeFirstItem(kit);
    ASSERT_NE(node, nullptr);
    FieldDimensions feet;
    feet.unitScale = ::feet().scale;
    EXPECT_EQ(paletteToolTip(*fieldKit.item(0), feet).substr(fieldKit.item(0)->label.size()),
              "\n3.9 \xC3\x97 2.0 \xC3\x97 3.3 ft (length \xC3\x97 width \xC3\x97 height)");

    // The tape from one end of the placed box to the other.
    const Ogre::AxisAlignedBox box = placedCorners(*node);
    const Vec3 low{box.getMinimum().x, 0, 1250}, high{box.getMaximum().x, 0, 1250};
    EXPECT_NEAR(groundDistance(low, high, feet), 3.937, 0.01);

    // The sheet's outline of the model, in scene lengths, read in feet.
    EngineFootprints footprints{Ogre::RGN_DEFAULT};
    const Footprint* footprint = footprints.footprint(fieldKit.item(0)->modelName);
    ASSERT_NE(footprint, nullptr);
    float least = 1e9f, most = -1e9f;
    for (const Vec3& corner : footprint->outline) {
        least = std::min(least, corner.x);
        most = std::max(most, corner.x);
    }
    EXPECT_NEAR((most - least) / sceneLengthOfUnit(feet), 3.937, 0.01);
}

TEST_F(KitBuilder, CheckNamesTheItemWhoseMaterialOrTextureTheKitLacks) {
    put("crate.obj", objBox({0, 0, 0}, {1, 1, 1}, "crate.mtl"));
    put("crate.mtl", "newmtl painted\nKd 1 1 1\nmap_Kd wood.png\n");
    put("wood.png", png());
    put("pyramid.stl", stlBox({0, 0, 0}, {1, 1, 1}));
    const std::string packed = home.file("packed.tvk");
    ASSERT_EQ(tarvexKit(scratch, {"pack", folder().string(), packed}).status, 0);
    const std::string script = entryOf(packed, "crate.material");
    const std::string renamed = "material Elsewhere" + script.substr(script.find('\n'));
    struct Case {
        const char* entry;
        const std::string* bytes; // none: the entry is dropped
        const char* expected;
    };
    const Case cases[] = {
        {"crate-wood.png", nullptr, "crate: the texture crate-wood.png of the material "},
        {"crate.material", nullptr, "crate: the material script crate.material is not in the kit"},
        {"crate.material", &renamed, "crate: the material models/crate/"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.expected);
        const std::string kit = home.file("broken.tvk");
        fs::copy_file(packed, kit, fs::copy_options::overwrite_existing);
        editEntry(kit, row.entry, row.bytes);
        const ToolRun check = tarvexKit(scratch, {"check", kit});
        EXPECT_EQ(check.status, 1);
        EXPECT_NE(check.out.find(row.expected), std::string::npos) << check.out;
        EXPECT_EQ(check.out.find("pyramid: the"), std::string::npos) << check.out;
    }
}

TEST_F(KitBuilder, BadModelsAreNamedAndNoKitIsWritten) {
    std::string tooMany(84, '\0'); // a binary STL of one triangle, repeated
    const std::uint32_t count = 500001;
    tooMany.replace(80, 4, reinterpret_cast<const char*>(&count), 4);
    std::string facet(50, '\0');
    const float triangle[12] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    facet.replace(0, sizeof triangle, reinterpret_cast<const char*>(triangle), sizeof triangle);
    for (std::uint32_t i = 0; i < count; ++i)
        tooMany += facet;
    struct Case {
        std::vector<std::pair<std::string, std::string>> files;
        const char* expected;
        bool skippable;
    };
    const Case cases[] = {
        {{{"broken.glb", "glTF this is no binary glTF"}},
         "the model broken.glb cannot be read",
         true},
        {{{"points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\np 1 2 3\n"}},
         "the model points.obj has no triangles",
         true},
        {{{"lines.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nl 1 2\nl 2 3\n"}},
         "the model lines.obj has no triangles",
         true},
        {{{"crowd.stl", tooMany}}, "the model crowd.stl has more than 500000 triangles", true},
        {{{"untextured.obj", objBox({0, 0, 0}, {1, 1, 1}, "u.mtl")},
          {"u.mtl", "newmtl painted\nmap_Kd lost.png\n"}},
         "the model untextured.obj names the texture lost.png, which is not in the folder",
         true},
        // A texture outside the folder is never packed, whatever the material says.
        {{{"peek.obj", objBox({0, 0, 0}, {1, 1, 1}, "p.mtl")},
          {"p.mtl", "newmtl painted\nmap_Kd ../secret.png\n"}},
         "the model peek.obj names the texture ../secret.png, which is not in the folder",
         true},
        {{{"twin.obj", objBox({0, 0, 0}, {1, 1, 1})}, {"twin.stl", stlBox({0, 0, 0}, {1, 1, 1})}},
         "twin.obj and twin.stl would both be the item twin",
         false},
        {{{"a,b.obj", objBox({0, 0, 0}, {1, 1, 1})}}, "a,b.obj cannot name an item", false},
    };
    home.write("secret.png", "beside the folder, not in it");
    for (const Case& row : cases) {
        SCOPED_TRACE(row.expected);
        fs::remove_all(folder());
        fs::create_directory(folder());
        put("good.stl", stlBox({0, 0, 0}, {1, 1, 1}));
        for (const auto& [name, bytes] : row.files)
            put(name, bytes);
        // A kit from before stays as it was.
        const std::string kit = home.file("bad.tvk");
        home.write("bad.tvk", "the previous kit");
        const ToolRun pack = tarvexKit(scratch, {"pack", folder().string(), kit});
        EXPECT_EQ(pack.status, 1);
        EXPECT_NE(pack.err.find(row.expected), std::string::npos) << pack.err;
        EXPECT_EQ(home.read("bad.tvk"), "the previous kit");
        EXPECT_FALSE(home.exists("bad.tvk.partial"));

        const ToolRun skipping = tarvexKit(scratch, {"pack", "--skip-bad", folder().string(), kit});
        EXPECT_EQ(skipping.status, row.skippable ? 0 : 1) << skipping.err;
        EXPECT_NE(skipping.err.find(row.expected), std::string::npos) << skipping.err;
        if (row.skippable) {
            EXPECT_NE(skipping.err.find("left out of the kit"), std::string::npos);
            const std::string info = entryOf(kit, "info.txt");
            EXPECT_NE(info.find("<good,"), std::string::npos) << info;
            EXPECT_EQ(info.find(fs::path(row.files[0].first).stem().string() + ","),
                      std::string::npos)
                << info;
        }
    }
}

TEST_F(KitBuilder, ModelsOverTheSizeLimitAreRefusedBeforeReading) {
    put("huge.obj", "");
    fs::resize_file(folder() / "huge.obj", (64u << 20) + 1); // sparse: no 64 MiB written
    const ToolRun pack = tarvexKit(scratch, {"pack", folder().string(), home.file("huge.tvk")});
    EXPECT_EQ(pack.status, 1);
    EXPECT_NE(pack.err.find("the model huge.obj is larger than 64 MiB"), std::string::npos)
        << pack.err;
    EXPECT_FALSE(home.exists("huge.tvk"));
}

} // namespace
