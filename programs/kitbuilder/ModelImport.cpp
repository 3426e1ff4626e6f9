/*
 * Turns plain model data into an engine mesh, and its materials into a material script. Both
 * import functions obtain ModelData, one through a child process and one directly, and hand it to
 * imported(), which passes a problem on or builds the mesh. Sections and materials correspond by
 * position, so their counts must agree before a mesh is built. The mesh stays with the engine's
 * mesh manager until the ImportedModel that holds it is destroyed.
 */
#include "ModelImport.h"

#include "ModelSandbox.h"

#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreMeshManager.h>

#include <sstream>

namespace fs = std::filesystem;

namespace {

Ogre::MeshPtr makeMesh(const ModelData& data, const std::string& stem) {
    const std::string name = "import:" + stem;
    Ogre::ManualObject builder(name);
    for (std::size_t i = 0; i < data.sections.size(); ++i) {
        const ModelSection& section = data.sections[i];
        // Skipping with continue keeps i in step with the materials: section 2 still takes
        // material 2 when section 1 is empty.
        if (section.indices.empty())
            continue;
        const std::string& material = data.materials[i].name;
        // The builder looks its material up, and would otherwise use another.
        Ogre::MaterialManager::getSingleton().createOrRetrieve(material, Ogre::RGN_DEFAULT);
        builder.begin(material, Ogre::RenderOperation::OT_TRIANGLE_LIST);
        builder.estimateVertexCount(section.vertices.size());
        builder.estimateIndexCount(section.indices.size());
        for (const ModelVertex& vertex : section.vertices) {
            builder.position(vertex.position);
            builder.normal(vertex.normal);
            // The first vertex of a section settles its layout, so coordinates and colours are
            // decided per section, not per vertex.
            if (section.textured)
                builder.textureCoord(vertex.uv);
            if (section.coloured)
                builder.colour(vertex.colour);
        }
        for (std::uint32_t index : section.indices)
            builder.index(index);
        builder.end();
    }
    return builder.convertToMesh(name);
}

ImportedModel imported(ModelData data, const std::string& stem) {
    ImportedModel model;
    model.problem = std::move(data.problem);
    model.triangles = data.triangles;
    if (!model.problem.empty())
        return model;
    // makeMesh() looks up the material of a section by its number and would read past the end if
    // there were fewer materials.
    if (data.sections.size() != data.materials.size()) {
        model.problem = "cannot be read: its materials were lost";
        return model;
    }
    model.mesh = makeMesh(data, stem);
    model.materials = std::move(data.materials);
    model.textures = std::move(data.textures);
    return model;
}

} // namespace

ImportedModel::~ImportedModel() {
    // A refused or moved-from model holds no mesh, so there is nothing to remove.
    if (mesh)
        Ogre::MeshManager::getSingleton().remove(mesh);
}

ImportedModel importModel(const fs::path& file, const ImportOptions& options) {
    return imported(readWithinLimits([&] { return readModelFile(file, options); }),
                    file.stem().string());
}

ImportedModel importModelFromMemory(const void* bytes, std::size_t size, const char* formatHint,
                                    const ImportOptions& options) {
    return imported(readModelBytes(bytes, size, formatHint, options), "memory");
}

std::string materialScript(const ImportedModel& model) {
    std::ostringstream script;
    for (const ModelMaterial& material : model.materials) {
        const Ogre::ColourValue& c = material.diffuse;
        script << "material " << material.name << "\n{\n    technique\n    {\n        pass\n"
               << "        {\n";
        if (material.vertexColours)
            script << "            ambient vertexcolour\n            diffuse vertexcolour\n";
        else
            script << "            ambient " << c.r << " " << c.g << " " << c.b
                   << "\n            diffuse " << c.r << " " << c.g << " " << c.b << " " << c.a
                   << "\n";
        // A diffuse alpha of 0.5 blends, 1 stays opaque. Blended surfaces write no depth, so they
        // do not hide what is drawn behind them later.
        if (c.a < 1)
            script << "            scene_blend alpha_blend\n            depth_write off\n";
        if (!material.texture.empty())
            script << "            texture_unit\n            {\n                texture "
                   << material.texture << "\n            }\n";
        script << "        }\n    }\n}\n";
    }
    return script.str();
}
