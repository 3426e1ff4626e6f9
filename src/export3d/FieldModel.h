#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The field as a 3D file holds it, in meters with y up: its materials, its
// models (one surface per material each) and the nodes that place them. No
// engine, no Qt: the editor fills it from its scene.
struct ModelMaterial {
    std::string name;
    std::array<float, 4> diffuse{1, 1, 1, 1};
    // The picture the surface is painted with: its file name and its PNG or
    // JPEG bytes; none when empty.
    std::string textureName;
    std::string textureBytes;
};

struct ModelSurface {
    std::vector<std::array<float, 3>> positions;
    // Each empty, or one per position.
    std::vector<std::array<float, 3>> normals;
    std::vector<std::array<float, 2>> uvs; // v from the picture's top edge
    std::vector<std::array<float, 4>> colours;
    // Three vertex numbers a triangle.
    std::vector<std::uint32_t> triangles;
    std::size_t material = 0;
};

struct Model3D {
    std::string name;
    std::vector<ModelSurface> surfaces;
};

// A model placed: turned, then moved; one node a bunker, one for the field.
struct ModelNode {
    std::string name;
    std::size_t model = 0;
    std::array<float, 3> position{0, 0, 0};
    std::array<float, 4> orientation{1, 0, 0, 0}; // w, x, y, z
};

struct FieldModel {
    std::string name; // the scene's root
    std::vector<ModelMaterial> materials;
    std::vector<Model3D> models;
    std::vector<ModelNode> nodes;
};
