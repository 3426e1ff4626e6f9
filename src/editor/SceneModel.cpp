/*
 * Copies a live Ogre scene into a FieldModel of plain numbers in meters. sceneModelOf walks the
 * root's children: a node that belongs to no bunker has its geometry baked into model 0, while a
 * bunker's node becomes a placed node that points at a model read once per mesh. Gathering appends
 * to that same FieldModel and hands out indices into its materials and models, so entries there
 * may be added but not removed or reordered. Vertex data come through elementValues and pictures
 * through pictureOf.
 */
#include "editor/SceneModel.h"

#include "model/FieldSpace.h"
#include "model/Units.h"
#include "shapes/MeshTriangles.h"
#include "view/SceneView.h"

#include <OgreEntity.h>
#include <OgreException.h>
#include <OgreHardwareBuffer.h>
#include <OgreMaterial.h>
#include <OgreMatrix3.h>
#include <OgreMatrix4.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSceneManager.h>
#include <OgreSceneNode.h>
#include <OgreSubEntity.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

namespace {

using Values = std::vector<std::array<float, 4>>;

// Each vertex's value of one element, read from whichever buffer holds it:
// up to four floats, colours as red, green, blue, alpha. None for a list
// without it or of a kind not read.
Values elementValues(const Ogre::VertexData& data, Ogre::VertexElementSemantic semantic) {
    const Ogre::VertexElement* element = data.vertexDeclaration->findElementBySemantic(semantic);
    if (!element || data.vertexCount == 0)
        return {};
    const Ogre::VertexElementType type = element->getType();
    const bool floats = type == Ogre::VET_FLOAT1 || type == Ogre::VET_FLOAT2 ||
                        type == Ogre::VET_FLOAT3 || type == Ogre::VET_FLOAT4;
    const bool bytes = type == Ogre::VET_COLOUR_ABGR || type == Ogre::VET_UBYTE4_NORM ||
                       type == Ogre::VET_COLOUR_ARGB;
    if (!floats && !bytes)
        return {};
    const Ogre::HardwareVertexBufferSharedPtr& buffer =
        data.vertexBufferBinding->getBuffer(element->getSource());
    // The guard keeps the buffer locked until the function returns. `base` holds only that long,
    // which is why the values are copied out and no pointer into the buffer is kept.
    Ogre::HardwareBufferLockGuard lock(buffer, Ogre::HardwareBuffer::HBL_READ_ONLY);
    const auto* base = static_cast<const unsigned char*>(lock.pData);
    const std::size_t stride = buffer->getVertexSize();
    Values values;
    values.reserve(data.vertexCount);
    // The vertices may start partway into the buffer: with vertexStart 100 and vertexCount 4,
    // vertices 100 to 103 are read and vertex 100 becomes values[0].
    for (std::size_t i = data.vertexStart; i < data.vertexStart + data.vertexCount; ++i) {
        const unsigned char* at = base + i * stride + element->getOffset();
        // Whatever a shorter type does not write keeps these defaults: a FLOAT2 reads as (u, v, 0,
        // 1), and a colour of three floats is opaque.
        std::array<float, 4> value{0, 0, 0, 1};
        if (floats) {
            // Copied bytewise, as `at` need not be aligned for a float. The four types let in
            // above take 4 to 16 bytes, so the copy stays within `value`.
            std::memcpy(value.data(), at, Ogre::VertexElement::getTypeSize(type));
        } else {
            const bool argb = type == Ogre::VET_COLOUR_ARGB;
            // ARGB lies in memory as blue, green, red, alpha, the other two kinds as red, green,
            // blue, alpha. The ARGB bytes 10, 20, 30, 255 thus read as red 30, green 20, blue 10,
            // alpha 255.
            const unsigned char rgba[4] = {at[argb ? 2 : 0], at[1], at[argb ? 0 : 2], at[3]};
            for (int k = 0; k < 4; ++k)
                value[k] = rgba[k] / 255.0f;
        }
        values.push_back(value);
    }
    return values;
}

// Looks at the first pass of the first technique only. Null for no material, no technique or no
// pass, so callers must test the result.
const Ogre::Pass* firstPass(const Ogre::MaterialPtr& material) {
    if (!material || material->getNumTechniques() == 0 ||
        material->getTechnique(0)->getNumPasses() == 0)
        return nullptr;
    return material->getTechnique(0)->getPass(0);
}

// The picture's bytes as glTF takes them: PNG and JPEG as they are, anything
// else the engine reads (BMP, say) made a PNG; empty when it cannot be read.
std::pair<std::string, std::string> pictureOf(const std::string& texture,
                                              const std::string& group) {
    std::string bytes;
    try {
        // The last argument asks for a null stream when the picture is absent; failures the engine
        // throws all the same end in the catch below. Either way the surface goes on without a
        // picture.
        Ogre::DataStreamPtr stream =
            Ogre::ResourceGroupManager::getSingleton().openResource(texture, group, nullptr, false);
        if (!stream)
            return {};
        bytes = stream->getAsString();
    } catch (const Ogre::Exception&) {
        return {};
    }
    // Judged by the leading bytes and not by the file's extension, so a PNG named a.bmp passes
    // unchanged. rfind from position 0 compares only the start of the string.
    const bool png = bytes.rfind("\x89PNG", 0) == 0;
    const bool jpeg = bytes.rfind("\xFF\xD8", 0) == 0;
    if (png || jpeg)
        return {texture, bytes};
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                            static_cast<int>(bytes.size())))
        return {};
    QByteArray converted;
    QBuffer buffer(&converted);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // The new name drops the folder and the old extension: "signs/net.bmp" becomes "net.png", in
    // keeping with the converted bytes.
    return {std::filesystem::path(texture).stem().string() + ".png", converted.toStdString()};
}

// How the engine draws a surface: the colour, its picture and whether the
// vertices' own colours show (tracked, or unlit and so drawn as they are).
struct SurfaceLook {
    // An index into FieldModel::materials.
    std::size_t material = 0;
    bool vertexColours = false;
};

// Fills `field` with materials and models, each made once per name. The maps hold indices into the
// field's lists, and the field itself must outlive this object, which keeps only a reference.
class Gathering {
public:
    explicit Gathering(FieldModel& field) : field(field) {}

    // Gives the material's index, making the entry on the first call for its name and reusing it
    // afterwards. Surfaces without a material share the entry "Default". Without a pass the
    // diffuse colour stays as ModelMaterial sets it and vertex colours are off.
    SurfaceLook lookOf(const Ogre::MaterialPtr& material) {
        const Ogre::Pass* pass = firstPass(material);
        const bool vertexColours = pass && ((pass->getVertexColourTracking() & Ogre::TVC_DIFFUSE) ||
                                            !pass->getLightingEnabled());
        const std::string name = material ? material->getName() : std::string("Default");
        const auto known = materials.find(name);
        if (known != materials.end())
            return {known->second, vertexColours};
        ModelMaterial made;
        made.name = name;
        // A tracked diffuse comes from the vertices, so the pass's own diffuse is not what gets
        // drawn and is left out.
        if (pass && !(pass->getVertexColourTracking() & Ogre::TVC_DIFFUSE)) {
            const Ogre::ColourValue d = pass->getDiffuse();
            made.diffuse = {d.r, d.g, d.b, d.a};
        }
        // Only the first texture unit is taken. `material` cannot be null here, since `pass` was
        // found through it.
        if (pass && !pass->getTextureUnitStates().empty())
            std::tie(made.textureName, made.textureBytes) = pictureOf(
                pass->getTextureUnitStates().front()->getTextureName(), material->getGroup());
        // The index is noted before the push: with three materials in the list the new one gets 3,
        // and after the push the size of 4 less 1 returns the same 3.
        materials.emplace(name, field.materials.size());
        field.materials.push_back(std::move(made));
        return {field.materials.size() - 1, vertexColours};
    }

    // Every surface of the entity, its vertices carried through `transform`
    // and then scaled to meters.
    void addSurfaces(const Ogre::Entity& entity, const Ogre::Matrix4& transform,
                     std::vector<ModelSurface>& surfaces) {
        const Ogre::MeshPtr& mesh = entity.getMesh();
        // Normals need the inverse transpose to stay perpendicular under uneven scaling. With x
        // doubled, the edge (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0) becomes (0.5,
        // 1, 0): their product is still 0. The length changes, so each normal is normalised below.
        const Ogre::Matrix3 normalTransform = transform.linear().Inverse().Transpose();
        const auto meters = static_cast<float>(metersPerSceneLength());
        for (std::size_t s = 0; s < mesh->getNumSubMeshes(); ++s) {
            const Ogre::SubMesh* sub = mesh->getSubMesh(static_cast<unsigned short>(s));
            // A submesh either has vertices of its own or draws from the list that the whole mesh
            // shares.
            const Ogre::VertexData* data =
                sub->useSharedVertices ? mesh->sharedVertexData : sub->vertexData;
            if (!data)
                continue;
            const Values positions = elementValues(*data, Ogre::VES_POSITION);
            if (positions.empty())
                continue;
            // Asked of the sub-entity and not the submesh, so a material set on this entity alone
            // counts. Both go by the same `s`, which keeps counting over skipped submeshes.
            const SurfaceLook look =
                lookOf(entity.getSubEntity(static_cast<unsigned>(s))->getMaterial());
            ModelSurface surface;
            surface.material = look.material;
            for (const auto& p : positions) {
                // Evaluated from the left: `transform` works in scene lengths, and its result,
                // translation included, is then scaled to meters. Scaling the vertex first would
                // leave the translation unscaled.
                const Ogre::Vector3 at = transform * Ogre::Vector3(p[0], p[1], p[2]) * meters;
                surface.positions.push_back({at.x, at.y, at.z});
            }
            const Values normals = elementValues(*data, Ogre::VES_NORMAL);
            for (const auto& n : normals) {
                const Ogre::Vector3 turned =
                    (normalTransform * Ogre::Vector3(n[0], n[1], n[2])).normalisedCopy();
                surface.normals.push_back({turned.x, turned.y, turned.z});
            }
            for (const auto& uv : elementValues(*data, Ogre::VES_TEXTURE_COORDINATES))
                surface.uvs.push_back({uv[0], uv[1]});
            // Vertex colours the engine does not show are left out; in the file they would alter
            // the surface.
            if (look.vertexColours)
                for (const auto& c : elementValues(*data, Ogre::VES_DIFFUSE))
                    surface.colours.push_back(c);
            surface.triangles = triangleCornersOf(*sub, positions.size());
            surfaces.push_back(std::move(surface));
        }
    }

    // The bunkers' model of this mesh, read once: at the bunkers' scale, in meters.
    std::size_t modelOf(const Ogre::Entity& entity, const Ogre::Vector3& scale) {
        // Keyed by the mesh's name alone: the first bunker met with a mesh sets the scale and the
        // materials for the others that share it.
        const std::string& mesh = entity.getMesh()->getName();
        const auto known = models.find(mesh);
        if (known != models.end())
            return known->second;
        Model3D model;
        model.name = std::filesystem::path(mesh).stem().string();
        // Only the scale is baked into the vertices. Position and turn stay with each bunker's
        // node, so that one model can serve many bunkers.
        Ogre::Matrix4 scaling = Ogre::Matrix4::IDENTITY;
        scaling.setScale(scale);
        addSurfaces(entity, scaling, model.surfaces);
        models.emplace(mesh, field.models.size());
        field.models.push_back(std::move(model));
        return field.models.size() - 1;
    }

private:
    FieldModel& field;
    std::map<std::string, std::size_t> materials;
    std::map<std::string, std::size_t> models;
};

// The visible entities attached to this very node, in their attached order; child nodes are not
// searched. The type name is tested first because the static_cast relies on it.
std::vector<const Ogre::Entity*> shownEntities(const Ogre::SceneNode& node) {
    std::vector<const Ogre::Entity*> entities;
    for (const Ogre::MovableObject* object : node.getAttachedObjects())
        if (object->getMovableType() == "Entity" && object->getVisible())
            entities.push_back(static_cast<const Ogre::Entity*>(object));
    return entities;
}

} // namespace

// The product is the number of scene lengths in a meter, so its reciprocal is the meters in a
// scene length: if a meter took 8 scene lengths, this would give 0.125.
double metersPerSceneLength() {
    return 1.0 / (static_cast<double>(meters().scale) * fieldSpace::sceneScale);
}

SceneModel sceneModelOf(const SceneView& scene, const std::vector<std::string>& bunkerNames,
                        const std::string& name) {
    SceneModel made;
    FieldModel& field = made.field;
    field.name = name;
    Gathering gathering(field);
    // Must come before any bunker is read: the loop below adds to models[0], and modelOf numbers
    // its models from the list's size, so the first bunker model gets 1. The node's orientation is
    // written w first, here no turn.
    field.models.push_back({"Field", {}});
    field.nodes.push_back({"Field", 0, {0, 0, 0}, {1, 0, 0, 0}});

    const std::vector<Bunker>& bunkers = scene.document.layout().bunkers();
    std::unordered_map<BunkerId, std::size_t> indexOf;
    for (std::size_t i = 0; i < bunkers.size(); ++i)
        indexOf[bunkers[i].id] = i;
    const Ogre::Vector3 centre(fieldSpace::centreX, 0, fieldSpace::centreZ);
    const auto meters = static_cast<float>(metersPerSceneLength());
    std::set<std::string> missing;
    std::vector<std::pair<std::size_t, ModelNode>> bunkerNodes;

    // The root's children in their order: the field's pieces as the base scene
    // made them, then the bunkers.
    for (Ogre::Node* child : scene.sceneManager->getRootSceneNode()->getChildren()) {
        const auto* node = static_cast<const Ogre::SceneNode*>(child);
        const std::optional<BunkerId> id = scene.sceneSync.bunkerOf(node);
        if (!id) {
            // The piece's whole transform goes into its vertices, relative to the field's centre,
            // as all pieces share the one "Field" node, which stands at the origin unturned.
            Ogre::Matrix4 transform;
            transform.makeTransform(node->getPosition() - centre, node->getScale(),
                                    node->getOrientation());
            // addSurfaces appends to the field's materials but not to its models, so the reference
            // into models[0] stays good throughout the call.
            for (const Ogre::Entity* entity : shownEntities(*node))
                gathering.addSurfaces(*entity, transform, field.models[0].surfaces);
            continue;
        }
        const auto index = indexOf.find(*id);
        if (index == indexOf.end())
            continue;
        // A set, so a model that several bunkers lack is named once, and the names come out
        // sorted.
        if (scene.sceneSync.placeholders().count(*id)) {
            missing.insert(bunkers[index->second].mesh);
            continue;
        }
        const std::vector<const Ogre::Entity*> entities = shownEntities(*node);
        if (entities.empty())
            continue;
        ModelNode placed;
        // With fewer names than bunkers, the rest go by their mesh's name.
        placed.name = index->second < bunkerNames.size() ? bunkerNames[index->second]
                                                         : bunkers[index->second].mesh;
        // The first shown entity stands for the bunker; a node that shows none was passed over
        // above.
        placed.model = gathering.modelOf(*entities.front(), node->getScale());
        const Ogre::Vector3 at = (node->getPosition() - centre) * meters;
        placed.position = {at.x, at.y, at.z};
        const Ogre::Quaternion& q = node->getOrientation();
        placed.orientation = {q.w, q.x, q.y, q.z};
        bunkerNodes.emplace_back(index->second, std::move(placed));
    }
    // Bunkers in the layout's order, whatever order the scene keeps its nodes in.
    std::sort(bunkerNodes.begin(), bunkerNodes.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    // The index served only the sorting and is dropped here.
    for (auto& [index, node] : bunkerNodes)
        field.nodes.push_back(std::move(node));
    made.missingModels.assign(missing.begin(), missing.end());
    return made;
}
