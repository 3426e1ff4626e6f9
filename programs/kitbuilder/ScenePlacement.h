#pragma once

#include <assimp/scene.h>

#include <cstddef>
#include <map>
#include <string>
#include <vector>

// Where a scene's node tree places its meshes, and where a skin's joints
// hold each vertex.

struct Instance {
    const aiMesh* mesh;
    aiMatrix4x4 transform;
};

struct Placement {
    std::vector<Instance> instances;           // only meshes with triangles
    std::map<std::string, aiMatrix4x4> joints; // every named node where the tree places it
    std::size_t triangles = 0;
    std::size_t corners = 0;
    bool tooLarge() const;
};

// Every mesh as the node tree places it, walked without recursion (a file may
// nest its nodes deeper than the stack allows) and each node once (a broken
// file may make a loop of them), until the model is too large: a small file
// may place one mesh many times.
Placement placedMeshes(const aiScene& scene);

// Each vertex of a skinned mesh where its joints hold it, as glTF viewers
// show it: the weighted sum of each joint's place after its inverse bind
// matrix. Vertices that no joint moves stay where the mesh's node puts them.
// Empty, with `problem` set, for a joint without a node or a bind pose.
std::vector<aiMatrix4x4> skinnedPlaces(const Instance& instance,
                                       const std::map<std::string, aiMatrix4x4>& joints,
                                       std::string& problem);
