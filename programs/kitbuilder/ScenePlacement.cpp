/*
 * Flattens an assimp node tree into mesh instances with their transforms, and works out a matrix
 * for each vertex of a skinned instance. The walk in placedMeshes also fills the map of joints by
 * node name, in which skinnedPlaces then looks up a mesh's bones, so the walk has to come first.
 * Its running totals end the walk once they pass the limit: a Placement that is tooLarge() may
 * lack instances and joints and is not a whole model.
 */
#include "ScenePlacement.h"

#include "ModelRead.h"

#include <cmath>
#include <set>

namespace {

std::size_t triangleCount(const aiMesh& mesh) {
    std::size_t count = 0;
    for (unsigned f = 0; f < mesh.mNumFaces; ++f)
        count += mesh.mFaces[f].mNumIndices == 3;
    return count;
}

bool isFinite(const aiMatrix4x4& m) {
    for (unsigned row = 0; row < 4; ++row)
        for (unsigned column = 0; column < 4; ++column)
            if (!std::isfinite(m[row][column]))
                return false;
    return true;
}

} // namespace

// Corners are counted apart from triangles because they include vertices that no triangle uses: a
// mesh with one triangle and millions of vertices has to stop the walk too.
bool Placement::tooLarge() const {
    return triangles > maxModelTriangles || corners > 3 * maxModelTriangles;
}

Placement placedMeshes(const aiScene& scene) {
    Placement placement;
    std::set<const aiNode*> seen;
    // The scene must have a root node. A default aiMatrix4x4 is the identity, so the root's own
    // transform is taken unchanged.
    std::vector<std::pair<const aiNode*, aiMatrix4x4>> pending{{scene.mRootNode, aiMatrix4x4()}};
    while (!pending.empty() && !placement.tooLarge()) {
        // Copied, not referenced: pop_back destroys the element.
        const auto [node, parent] = pending.back();
        pending.pop_back();
        if (!seen.insert(node).second)
            continue;
        const aiMatrix4x4 transform = parent * node->mTransformation;
        // emplace keeps the first node walked under a name; a later one of the same name does not
        // replace it.
        placement.joints.emplace(node->mName.C_Str(), transform);
        for (unsigned i = 0; i < node->mNumMeshes && !placement.tooLarge(); ++i) {
            if (node->mMeshes[i] >= scene.mNumMeshes)
                continue;
            const aiMesh* mesh = scene.mMeshes[node->mMeshes[i]];
            const std::size_t triangles = mesh->HasPositions() ? triangleCount(*mesh) : 0;
            if (triangles == 0)
                continue;
            placement.instances.push_back({mesh, transform});
            placement.triangles += triangles;
            placement.corners += mesh->mNumVertices;
        }
        for (unsigned i = 0; i < node->mNumChildren; ++i)
            pending.emplace_back(node->mChildren[i], transform);
    }
    return placement;
}

std::vector<aiMatrix4x4> skinnedPlaces(const Instance& instance,
                                       const std::map<std::string, aiMatrix4x4>& joints,
                                       std::string& problem) {
    const aiMesh& mesh = *instance.mesh;
    // A default matrix is the identity, which would add itself to each vertex's weighted sum.
    aiMatrix4x4 zero;
    for (unsigned row = 0; row < 4; ++row)
        for (unsigned column = 0; column < 4; ++column)
            zero[row][column] = 0;
    std::vector<aiMatrix4x4> places(mesh.mNumVertices, zero);
    std::vector<float> weights(mesh.mNumVertices, 0);
    for (unsigned b = 0; b < mesh.mNumBones; ++b) {
        const aiBone& bone = *mesh.mBones[b];
        const auto joint = joints.find(bone.mName.C_Str());
        if (joint == joints.end()) {
            problem = std::string("has a skin whose joint ") + bone.mName.C_Str() +
                      " is not among its nodes";
            return {};
        }
        // A comparison with NaN is false, so the size test alone would let a NaN determinant pass.
        const float determinant = bone.mOffsetMatrix.Determinant();
        if (!isFinite(bone.mOffsetMatrix) || !std::isfinite(determinant) ||
            std::abs(determinant) < 1e-12f) {
            problem =
                std::string("has a skin without a bind pose for its joint ") + bone.mName.C_Str();
            return {};
        }
        const aiMatrix4x4 place = joint->second * bone.mOffsetMatrix;
        for (unsigned w = 0; w < bone.mNumWeights; ++w) {
            const aiVertexWeight& weight = bone.mWeights[w];
            if (weight.mVertexId >= mesh.mNumVertices || !std::isfinite(weight.mWeight) ||
                weight.mWeight <= 0)
                continue;
            for (unsigned row = 0; row < 4; ++row)
                for (unsigned column = 0; column < 4; ++column)
                    places[weight.mVertexId][row][column] += weight.mWeight * place[row][column];
            // Weights need not add up to 1: with 0.5 and 0.3 the sum is 0.8, and the division by
            // 0.8 below restores the scale.
            weights[weight.mVertexId] += weight.mWeight;
        }
    }
    for (unsigned v = 0; v < mesh.mNumVertices; ++v) {
        if (weights[v] <= 0) {
            places[v] = instance.transform;
            continue;
        }
        for (unsigned row = 0; row < 4; ++row)
            for (unsigned column = 0; column < 4; ++column)
                places[v][row][column] /= weights[v];
    }
    return places;
}
