/*
 * Gives the kit builder's tests what they need to go from a model file to a bunker standing in the
 * scene. The box functions return the same simple shape as the bytes of different model formats,
 * which a test puts into the models folder before running the command line tool on it. The kit
 * that results is a zip archive that can be read or edited entry by entry. It can also be loaded
 * and its first item placed, after which placedCorners measures where the mesh really stands. The
 * box formats share one corner numbering and one triangle table, so their results can be compared
 * with each other.
 */
#pragma once

// The kit builder's tests: tarvex-kit run as a user runs it, the model files
// they write, and the editor that loads and places the kits.

#include "KitFixture.h"

#include <OgreEntity.h>
#include <OgreHardwareBufferManager.h>
#include <OgreMesh.h>
#include <OgreSubMesh.h>

#include <QByteArray>

#include <assimp/Exporter.hpp>
#include <assimp/Importer.hpp>
#include <assimp/scene.h>

#include <zip.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

namespace kitbuilder_test {

namespace fs = std::filesystem;

// On the field a yard is 20 scene lengths before the scene's scale of 0.3, and
// a yard is 0.9144 m.
constexpr float worldPerMeter = 20 * 0.3f / 0.9144f;

// How a run of the tool ended and what it printed. The status is its exit code, or -1 when it did
// not exit by itself, as after a signal.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// The command goes through a shell. Single quotes keep spaces and most special characters in an
// argument intact, so an argument must not hold a single quote itself. The scratch folder receives
// the two output files, which each run overwrites.
inline ToolRun tarvexKit(const TempDir& scratch, const std::vector<std::string>& arguments) {
    std::string command = std::string("'") + TARVEX_STAGE_BIN + "/tarvex-kit'";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    command += " >'" + scratch.file("out.txt") + "' 2>'" + scratch.file("err.txt") + "'";
    const int status = std::system(command.c_str());
    // system returns a wait status, not the exit code, so the code has to be taken out of it. The
    // call returns only after the tool has ended, so both output files are complete when read.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, scratch.read("out.txt"),
            scratch.read("err.txt")};
}

// Gives an empty string for a kit that does not open, for a name that is not in it and for an
// empty entry alike; a test that must tell these apart has to check more.
inline std::string entryOf(const std::string& kit, const std::string& name) {
    int error = 0;
    zip_t* archive = zip_open(kit.c_str(), ZIP_RDONLY, &error);
    if (!archive)
        return {};
    std::string bytes;
    if (zip_file_t* file = zip_fopen(archive, name.c_str(), 0)) {
        char buffer[4096];
        // Ends at 0, the end of the entry, and also at a negative count, which reports an error.
        // What was read up to then is kept.
        for (zip_int64_t n; (n = zip_fread(file, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(n));
        zip_fclose(file);
    }
    // Nothing was changed, so the archive is let go without writing it.
    zip_discard(archive);
    return bytes;
}

// Replaces (or, with no bytes, drops) an entry of a kit.
inline void editEntry(const std::string& kit, const std::string& name, const std::string* bytes) {
    int error = 0;
    zip_t* archive = zip_open(kit.c_str(), 0, &error);
    ASSERT_NE(archive, nullptr);
    const zip_int64_t index = zip_name_locate(archive, name.c_str(), 0);
    ASSERT_GE(index, 0) << name;
    // libzip only notes the change here and does its work in zip_close. The source does not copy
    // the bytes, so the caller's string has to stay alive until then.
    if (bytes)
        zip_file_replace(archive, static_cast<zip_uint64_t>(index),
                         zip_source_buffer(archive, bytes->data(), bytes->size(), 0), 0);
    else
        zip_delete(archive, static_cast<zip_uint64_t>(index));
    // This is where the kit is rewritten, so a failed edit shows up here.
    ASSERT_EQ(zip_close(archive), 0);
}

using Corner = std::array<double, 3>;

// A box from `low`, `size` long on each axis, in each format the tests use.
inline std::vector<Corner> corners(Corner low, Corner size) {
    // Bit 0 of the index moves along x, bit 1 along y, bit 2 along z: point 6 (binary 110) is at
    // low x, high y and high z. Point 0 is `low` itself and point 7 the corner opposite, which
    // gltfBox relies on.
    std::vector<Corner> points;
    for (int i = 0; i < 8; ++i)
        points.push_back({low[0] + (i & 1) * size[0], low[1] + (i >> 1 & 1) * size[1],
                          low[2] + (i >> 2 & 1) * size[2]});
    return points;
}
// Corner indices of the twelve triangles, wound outwards.
inline const int boxTriangles[12][3] = {{0, 2, 1}, {1, 2, 3}, {4, 5, 6}, {5, 7, 6},
                                        {0, 1, 4}, {1, 5, 4}, {2, 6, 3}, {3, 6, 7},
                                        {0, 4, 2}, {2, 4, 6}, {1, 3, 5}, {3, 7, 5}};

inline std::string objBox(Corner low, Corner size, const std::string& materialFile = "") {
    std::ostringstream obj;
    if (!materialFile.empty())
        obj << "mtllib " << materialFile << "\nusemtl painted\n";
    for (const Corner& c : corners(low, size))
        obj << "v " << c[0] << " " << c[1] << " " << c[2] << "\n";
    // Three texture coordinates serve every triangle, so each one carries the same whole corner of
    // a picture.
    obj << "vt 0 0\nvt 1 0\nvt 0 1\n";
    // OBJ counts from 1, hence the + 1: the triangle {0, 2, 1} is written as "f 1/1 3/2 2/3".
    for (const auto& t : boxTriangles)
        obj << "f " << t[0] + 1 << "/1 " << t[1] + 1 << "/2 " << t[2] + 1 << "/3\n";
    return obj.str();
}

inline std::string stlBox(Corner low, Corner size) {
    std::ostringstream stl;
    stl << "solid box\n";
    const std::vector<Corner> points = corners(low, size);
    for (const auto& t : boxTriangles) {
        // The zero normal leaves it to the reader to work out the direction from the winding. STL
        // has no shared vertices, so the box's 8 corners are written out as 36.
        stl << "facet normal 0 0 0\nouter loop\n";
        for (int corner : t)
            stl << "vertex " << points[corner][0] << " " << points[corner][1] << " "
                << points[corner][2] << "\n";
        stl << "endloop\nendfacet\n";
    }
    return stl.str() + "endsolid box\n";
}

// glTF 2.0 with its buffer in a data URI and a blue base colour.
inline std::string gltfBox(Corner low, Corner size) {
    // Positions first, 8 x 3 floats or 96 bytes, then 36 indices of 2 bytes or 72. The offsets and
    // lengths in the JSON below are fixed to this order and these types.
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
    // glTF wants the bounds of the positions stated. Points 0 and 7 are the lowest and highest
    // corners as long as no side of `size` is negative.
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

// glTF: the box from 0 to 1, skinned to the joint node `joint` (the nodes
// after the mesh's, in JSON) through the inverse bind matrix `inverseBind`.
// The mesh's own node is scaled by 10, which a skinned mesh does not follow.
inline std::string gltfSkinnedBox(const std::string& joints,
                                  const std::array<float, 16>& inverseBind) {
    QByteArray buffer;
    // Appends the raw bytes of the value, so its type decides the layout. The casts at the calls
    // are needed: a double or an int would take more bytes than the views count on.
    auto append = [&](const auto& value) {
        buffer.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    for (const Corner& c : corners({0, 0, 0}, {1, 1, 1}))
        for (double value : c)
            append(static_cast<float>(value));
    for (const auto& t : boxTriangles)
        for (int corner : t)
            append(static_cast<std::uint16_t>(corner));
    // Four joint slots for each vertex, all 0. That is a place in the skin's list of joints, whose
    // one entry is node 1, and not a node number.
    for (int i = 0; i < 8; ++i)
        append(std::array<std::uint8_t, 4>{0, 0, 0, 0});
    // The whole weight lies on the first slot, so each vertex follows that joint completely.
    for (int i = 0; i < 8; ++i)
        append(std::array<float, 4>{1, 0, 0, 0});
    // The last 64 bytes. The views start at 0, 96, 96 + 72 = 168, 168 + 32 = 200 and 200 + 128 =
    // 328, so another block has to go after this one or shift them.
    append(inverseBind);
    std::ostringstream gltf;
    // The scene's roots are nodes 0 and 1 and the skin names node 1, so the first node in `joints`
    // has to be the joint. Further ones count on from 2.
    gltf << R"({"asset":{"version":"2.0"},"scene":0,"scenes":[{"nodes":[0,1]}],)"
         << R"("nodes":[{"mesh":0,"skin":0,"scale":[10,10,10]},)" << joints << "],"
         << R"("skins":[{"joints":[1],"inverseBindMatrices":4}],)"
         << R"("meshes":[{"primitives":[{"attributes":{"POSITION":0,"JOINTS_0":2,"WEIGHTS_0":3},)"
         << R"("indices":1}]}],"buffers":[{"byteLength":)" << buffer.size()
         << R"(,"uri":"data:application/octet-stream;base64,)" << buffer.toBase64().toStdString()
         << R"("}],"bufferViews":[{"buffer":0,"byteOffset":0,"byteLength":96},)"
         << R"({"buffer":0,"byteOffset":96,"byteLength":72},)"
         << R"({"buffer":0,"byteOffset":168,"byteLength":32},)"
         << R"({"buffer":0,"byteOffset":200,"byteLength":128},)"
         << R"({"buffer":0,"byteOffset":328,"byteLength":64}],)"
         << R"("accessors":[{"bufferView":0,"componentType":5126,"count":8,"type":"VEC3",)"
         << R"("min":[0,0,0],"max":[1,1,1]},)"
         << R"({"bufferView":1,"componentType":5123,"count":36,"type":"SCALAR"},)"
         << R"({"bufferView":2,"componentType":5121,"count":8,"type":"VEC4"},)"
         << R"({"bufferView":3,"componentType":5126,"count":8,"type":"VEC4"},)"
         << R"({"bufferView":4,"componentType":5126,"count":1,"type":"MAT4"}]})";
    return gltf.str();
}

// Binary glTF: one textured triangle, its image inside the file.
inline std::string glbTriangle(const std::string& image) {
    // Nine floats of position take 36 bytes and six of texture coordinates 24, so the image begins
    // at byte 60, as its view in the JSON says.
    const float corners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, /* uv */ 0, 0, 1, 0, 0, 1};
    std::string buffer(reinterpret_cast<const char*>(corners), sizeof corners);
    buffer += image;
    // The chunks of a .glb have to be a multiple of 4 bytes long. An image of 69 bytes gives 129
    // in all, filled up to 132; its view keeps the length 69, so the filling is not read as part
    // of it.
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
    // Filled up with spaces, not zeros, so that the chunk is still valid JSON.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    auto word = [](std::uint32_t value) {
        // Writes the number in the machine's own byte order, which has to be little-endian to
        // match the format.
        return std::string(reinterpret_cast<const char*>(&value), sizeof value);
    };
    // The 28 is the file header of 12 bytes and two chunk headers of 8. "BIN\0" needs its length
    // given, as a string made from the bare literal would stop before the zero.
    return "glTF" + word(2) + word(static_cast<std::uint32_t>(28 + json.size() + buffer.size())) +
           word(static_cast<std::uint32_t>(json.size())) + "JSON" + json +
           word(static_cast<std::uint32_t>(buffer.size())) + std::string("BIN\0", 4) + buffer;
}

// Collada in centimeters, with Z up.
inline std::string daeBox(Corner low, Corner size) {
    std::ostringstream dae;
    // The unit and the up axis make the numbers mean something else than in the other formats: a
    // size of 200 along z is 2 m of height. An importer has to apply both for the box to come out
    // right.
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
// "block offset is out of range"), its unit `centimeters` long and its node
// scaled by `scaling`.
inline std::string fbxBox(Corner low, Corner size, const std::string& centimeters = "1",
                          const std::string& scaling = "1") {
    const std::string obj = objBox(low, size);
    Assimp::Importer importer;
    // The data has no file name, so "obj" tells Assimp which reader to use. The importer keeps the
    // scene and the exporter the blob, so the bytes are copied into a string before either goes.
    const aiScene* scene = importer.ReadFileFromMemory(obj.data(), obj.size(), 0, "obj");
    if (!scene)
        return {};
    Assimp::Exporter exporter;
    const aiExportDataBlob* blob = exporter.ExportToBlob(scene, "fbxa");
    if (!blob)
        return {};
    std::string fbx(static_cast<const char*>(blob->data), blob->size);
    // The opening quote is part of the search, so a longer key that merely ends in UnitScaleFactor
    // is not matched. The value is replaced from there to the end of its line; if the key is not
    // found, the text stays as exported.
    const std::string unit = "\"UnitScaleFactor\", \"double\", \"Number\", \"\", ";
    const std::size_t at = fbx.find(unit);
    if (at != std::string::npos)
        fbx.replace(at + unit.size(), fbx.find('\n', at) - at - unit.size(), centimeters);
    const std::string scale = "\"Lcl Scaling\", \"Lcl Scaling\", \"\", \"A\", ";
    // Only the first node with a scaling is changed, and by the same factor on all three axes.
    const std::size_t node = fbx.find(scale);
    if (node != std::string::npos)
        fbx.replace(node + scale.size(), fbx.find('\n', node) - node - scale.size(),
                    scaling + ", " + scaling + ", " + scaling);
    return fbx;
}

// A 2 by 2 PNG of one colour.
inline std::string png() {
    QImage image(2, 2, QImage::Format_RGB888);
    image.fill(QColor(200, 120, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer has to be open for writing before the image can be saved into it; the PNG then
    // lands in `bytes`.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// Where the corners of a placed bunker's mesh stand in the scene.
inline Ogre::AxisAlignedBox placedCorners(Ogre::SceneNode& node) {
    // Brings the node's position in the scene up to date without drawing a frame, so that a bunker
    // just placed is measured where it stands now.
    node._update(true, false);
    const Ogre::Matrix4 toWorld = node._getFullTransform();
    const Ogre::Mesh& mesh = *static_cast<Ogre::Entity*>(node.getAttachedObject(0))->getMesh();
    Ogre::AxisAlignedBox box;
    for (const Ogre::SubMesh* sub : mesh.getSubMeshes()) {
        // A submesh uses either the mesh's shared vertices or its own, and reading the wrong one
        // could meet a null pointer.
        const Ogre::VertexData* data =
            sub->useSharedVertices ? mesh.sharedVertexData : sub->vertexData;
        const Ogre::VertexElement* position =
            data->vertexDeclaration->findElementBySemantic(Ogre::VES_POSITION);
        const auto buffer = data->vertexBufferBinding->getBuffer(position->getSource());
        Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
        for (std::size_t i = 0; i < data->vertexCount; ++i) {
            float* xyz = nullptr;
            // Steps by the full size of a vertex, because normals and the like may lie between the
            // positions; the element then adds its own offset.
            position->baseVertexPointerToElement(
                static_cast<unsigned char*>(lock.pData) + i * buffer->getVertexSize(), &xyz);
            box.merge(toWorld * Ogre::Vector3(xyz[0], xyz[1], xyz[2]));
        }
    }
    return box;
}

// The fixture for tests that build kits from model files. Models go into a folder of their own
// under home, made once the base SetUp is done, and the tool's output goes to a separate scratch
// folder so that it is not mistaken for a model.
class KitBuilder : public KitFixture {
protected:
    void SetUp() override {
        KitFixture::SetUp();
        fs::create_directory(folder());
    }
    fs::path folder() const { return home.path / "models"; }
    void put(const std::string& name, const std::string& bytes) const {
        // The stream lives only for this statement, so the file is closed and complete on return.
        // Binary mode keeps the bytes exact, and an earlier file of that name is replaced.
        std::ofstream(folder() / name, std::ios::binary) << bytes;
    }
    // Places the kit's first item at the field's centre, as a drop from the palette does.
    Ogre::SceneNode* placeFirstItem(const std::string& kit) {
        // EXPECT and not ASSERT, which cannot be used in a function that returns a value. A kit
        // without an item gives null, so a test has to check the result before measuring it.
        EXPECT_TRUE(fieldKit.load(kit)) << kit;
        if (!fieldKit.item(0))
            return nullptr;
        const auto ids = editorApp.document.addBunkers(
            "Place", {Bunker{0, fieldKit.item(0)->modelName, {1250, 0, 1250}, {1, 0, 0, 0}}},
            false);
        // The scene node is looked up by the id the document gave the new bunker, so this also
        // depends on the scene having followed the document's change.
        return editorApp.sceneSync.nodeOf(ids.front());
    }
    TempDir scratch;
};

} // namespace kitbuilder_test
