/*
 * Builds an Assimp scene from a FieldModel in two stages. Indexes and array lengths are checked
 * first, so the raw arrays can be filled afterwards without further tests. Materials with their
 * pictures, then meshes, then nodes are made in that order, since nodes refer to meshes by the
 * numbers given out while the meshes were made. The scene takes ownership of what is allocated for
 * it and frees it in its destructor.
 */
#include "export3d/AssimpScene.h"

#include <assimp/material.h>
#include <assimp/scene.h>

#include <cstring>
#include <map>
#include <stdexcept>

namespace {

// The copy comes from new[] because Assimp's destructors release these arrays with delete[]; the
// vector's own storage could not be handed over.
template <class T> T* copiedArray(const std::vector<T>& values) {
    T* array = new T[values.size()];
    std::copy(values.begin(), values.end(), array);
    return array;
}

void check(bool holds, const std::string& what) {
    if (!holds)
        throw std::invalid_argument(what);
}

// Guards what meshOf does without looking: it reads the optional arrays by vertex number, splits
// the corners into threes and copies corner numbers as they are. Normals, picture coordinates and
// colours may each be empty, but a partly filled array is refused.
void checkSurface(const ModelSurface& surface, const FieldModel& field, const std::string& model) {
    const std::size_t count = surface.positions.size();
    check(surface.material < field.materials.size(), model + ": a surface has no material");
    check(surface.normals.empty() || surface.normals.size() == count,
          model + ": normals do not match the vertices");
    check(surface.uvs.empty() || surface.uvs.size() == count,
          model + ": picture coordinates do not match the vertices");
    check(surface.colours.empty() || surface.colours.size() == count,
          model + ": colours do not match the vertices");
    check(surface.triangles.size() % 3 == 0, model + ": a triangle lacks a corner");
    for (std::uint32_t corner : surface.triangles)
        check(corner < count, model + ": a triangle's corner has no vertex");
}

// Expects a surface that has passed checkSurface. Channels the surface lacks stay null, which is
// how Assimp marks them absent.
aiMesh* meshOf(const ModelSurface& surface, const std::string& name) {
    auto* mesh = new aiMesh;
    mesh->mName = aiString(name);
    mesh->mMaterialIndex = static_cast<unsigned>(surface.material);
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    const std::size_t count = surface.positions.size();
    mesh->mNumVertices = static_cast<unsigned>(count);
    mesh->mVertices = new aiVector3D[count];
    for (std::size_t i = 0; i < count; ++i) {
        const auto& p = surface.positions[i];
        mesh->mVertices[i] = aiVector3D(p[0], p[1], p[2]);
    }
    if (!surface.normals.empty()) {
        mesh->mNormals = new aiVector3D[count];
        for (std::size_t i = 0; i < count; ++i) {
            const auto& n = surface.normals[i];
            mesh->mNormals[i] = aiVector3D(n[0], n[1], n[2]);
        }
    }
    if (!surface.uvs.empty()) {
        // Assimp counts v from the picture's foot, and its writer turns it back.
        mesh->mTextureCoords[0] = new aiVector3D[count];
        mesh->mNumUVComponents[0] = 2;
        // The flip turns v = 0.25 from the top into 0.75 from the foot. The third coordinate is
        // unused, as the component count of 2 says.
        for (std::size_t i = 0; i < count; ++i)
            mesh->mTextureCoords[0][i] = aiVector3D(surface.uvs[i][0], 1 - surface.uvs[i][1], 0);
    }
    if (!surface.colours.empty()) {
        mesh->mColors[0] = new aiColor4D[count];
        for (std::size_t i = 0; i < count; ++i) {
            const auto& c = surface.colours[i];
            mesh->mColors[0][i] = aiColor4D(c[0], c[1], c[2], c[3]);
        }
    }
    const std::size_t faces = surface.triangles.size() / 3;
    mesh->mNumFaces = static_cast<unsigned>(faces);
    mesh->mFaces = new aiFace[faces];
    // Face f takes the corners from 3 * f on: six numbers make two faces, and face 1 gets numbers
    // 3 to 5. Each face owns its index array.
    for (std::size_t f = 0; f < faces; ++f) {
        mesh->mFaces[f].mNumIndices = 3;
        mesh->mFaces[f].mIndices = new unsigned[3];
        for (std::size_t k = 0; k < 3; ++k)
            mesh->mFaces[f].mIndices[k] = surface.triangles[3 * f + k];
    }
    return mesh;
}

aiTexture* embeddedTexture(const ModelMaterial& material) {
    auto* texture = new aiTexture;
    const std::string& bytes = material.textureBytes;
    // A compressed picture: its byte count as the width, no height.
    texture->mWidth = static_cast<unsigned>(bytes.size());
    texture->mHeight = 0;
    // The casts are needed because char may be signed, and 0xFF would then compare as -1. Bytes
    // without the JPEG start marker are labelled as PNG.
    const bool jpeg = bytes.size() > 2 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                      static_cast<unsigned char>(bytes[1]) == 0xD8;
    std::strcpy(texture->achFormatHint, jpeg ? "jpg" : "png");
    // The size is rounded up to whole texels of four bytes, so 10 bytes get 3 texels, or 12 bytes.
    // Allocating exactly by division would leave the memcpy two bytes short of room.
    auto* data = new aiTexel[(bytes.size() + sizeof(aiTexel) - 1) / sizeof(aiTexel)];
    std::memcpy(data, bytes.data(), bytes.size());
    texture->pcData = data;
    texture->mFilename = aiString(material.textureName);
    return texture;
}

// Colour and picture are each set under both the older diffuse key and the base colour key, so a
// writer that looks up either one finds them. An empty picture name leaves the material with its
// colour alone.
aiMaterial* materialOf(const ModelMaterial& material, const std::string& picture) {
    auto* made = new aiMaterial;
    const aiString name(material.name);
    made->AddProperty(&name, AI_MATKEY_NAME);
    const auto& d = material.diffuse;
    const aiColor4D colour(d[0], d[1], d[2], d[3]);
    made->AddProperty(&colour, 1, AI_MATKEY_COLOR_DIFFUSE);
    made->AddProperty(&colour, 1, AI_MATKEY_BASE_COLOR);
    if (!picture.empty()) {
        const aiString path(picture);
        made->AddProperty(&path, AI_MATKEY_TEXTURE(aiTextureType_DIFFUSE, 0));
        made->AddProperty(&path, AI_MATKEY_TEXTURE(aiTextureType_BASE_COLOR, 0));
    }
    return made;
}

// The quaternion is passed as w, x, y, z, the order both ModelNode and aiQuaternion use. The
// matrix turns the model about its own origin before moving it.
aiMatrix4x4 placement(const ModelNode& node) {
    const auto& q = node.orientation;
    const auto& p = node.position;
    return aiMatrix4x4(aiVector3D(1, 1, 1), aiQuaternion(q[0], q[1], q[2], q[3]),
                       aiVector3D(p[0], p[1], p[2]));
}

} // namespace

std::unique_ptr<aiScene> assimpSceneOf(const FieldModel& field,
                                       const std::vector<std::string>& textureFiles) {
    // All checks come before the first allocation, because the raw pointers gathered below have no
    // owner until they are put in the scene.
    check(textureFiles.empty() || textureFiles.size() == field.materials.size(),
          "the pictures' files do not match the materials");
    for (const Model3D& model : field.models)
        for (const ModelSurface& surface : model.surfaces)
            checkSurface(surface, field, model.name);
    for (const ModelNode& node : field.nodes)
        check(node.model < field.models.size(), node.name + ": the node has no model");

    auto scene = std::make_unique<aiScene>();
    std::vector<aiTexture*> textures;
    std::map<std::string, std::size_t> embedded; // one copy of each picture
    std::vector<aiMaterial*> materials;
    for (std::size_t m = 0; m < field.materials.size(); ++m) {
        const ModelMaterial& material = field.materials[m];
        std::string picture;
        if (!textureFiles.empty()) {
            picture = textureFiles[m];
        } else if (!material.textureBytes.empty()) {
            // The number offered is the one a new texture would get; if the name is already there,
            // the earlier number comes back instead. Two materials painted with "turf.png" thus
            // both refer to "*0", Assimp's way of naming embedded texture 0. Pictures are told
            // apart by name, not by bytes.
            auto [at, added] = embedded.emplace(material.textureName, textures.size());
            if (added)
                textures.push_back(embeddedTexture(material));
            picture = "*" + std::to_string(at->second);
        }
        materials.push_back(materialOf(material, picture));
    }
    scene->mNumMaterials = static_cast<unsigned>(materials.size());
    scene->mMaterials = copiedArray(materials);
    scene->mNumTextures = static_cast<unsigned>(textures.size());
    scene->mTextures = textures.empty() ? nullptr : copiedArray(textures);

    std::vector<aiMesh*> meshes;
    // Holds one list per model, even when no surface of it is drawn, so that node.model can index
    // it directly. A model of two drawn surfaces followed by one of a single surface gives {0, 1}
    // and {2}.
    std::vector<std::vector<unsigned>> meshesOfModel;
    for (const Model3D& model : field.models) {
        std::vector<unsigned> own;
        for (const ModelSurface& surface : model.surfaces) {
            if (surface.triangles.empty())
                continue; // nothing drawn: an empty list would be an invalid file
            own.push_back(static_cast<unsigned>(meshes.size()));
            meshes.push_back(meshOf(surface, model.name));
        }
        meshesOfModel.push_back(std::move(own));
    }
    scene->mNumMeshes = static_cast<unsigned>(meshes.size());
    scene->mMeshes = copiedArray(meshes);

    scene->mRootNode = new aiNode(field.name);
    std::vector<aiNode*> children;
    for (const ModelNode& node : field.nodes) {
        auto* child = new aiNode(node.name);
        child->mTransformation = placement(node);
        const std::vector<unsigned>& own = meshesOfModel[node.model];
        child->mNumMeshes = static_cast<unsigned>(own.size());
        // Each node owns its list of mesh numbers, while the meshes themselves are shared between
        // nodes.
        child->mMeshes = own.empty() ? nullptr : copiedArray(own);
        children.push_back(child);
    }
    if (!children.empty()) {
        aiNode** array = copiedArray(children);
        // addChildren copies the pointers and sets each child's parent, so the temporary array is
        // deleted here but the children are not.
        scene->mRootNode->addChildren(static_cast<unsigned>(children.size()), array);
        delete[] array;
    }
    return scene;
}
