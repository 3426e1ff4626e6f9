#pragma once

#include <OgreColourValue.h>
#include <OgreVector.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A model as read from its file, in plain data: it crosses from the process
// that reads the file to the one that packs it.

struct ModelVertex {
    Ogre::Vector3 position;
    Ogre::Vector3 normal;
    Ogre::Vector2 uv;
    Ogre::ColourValue colour;
};

// The triangles of one material.
struct ModelSection {
    std::vector<ModelVertex> vertices;
    std::vector<std::uint32_t> indices;
    bool textured = false;
    bool coloured = false; // the vertices carry colours of their own
};

// A texture for the kit: an entry name and either a file or the bytes of an
// image embedded in the model.
struct ModelTexture {
    std::string entry;
    std::filesystem::path file;
    std::string bytes;
};

struct ModelMaterial {
    std::string name;
    Ogre::ColourValue diffuse;
    std::string texture; // entry name, empty for none
    bool vertexColours = false;
};

struct ModelData {
    std::string problem; // why the model cannot go into a kit; empty when it can
    std::vector<ModelMaterial> materials;
    std::vector<ModelSection> sections; // one per material, in the same order
    std::vector<ModelTexture> textures;
    std::size_t triangles = 0;
};

// The problem of a model whose reading ran out of memory.
constexpr const char* outOfMemoryProblem = "needs more memory to read than there is";

std::string serialise(const ModelData& model);
// False when the bytes are not a whole model, as when its reader died writing it.
bool deserialise(const std::string& bytes, ModelData& model);
