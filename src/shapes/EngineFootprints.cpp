/*
 * Builds a model's footprint from its mesh and keeps the result by mesh name, failures included. A
 * first request loads the mesh, then walks its submeshes once, collecting vertex positions for the
 * outline and a colour sum weighted by vertices. The ground comes separately from the triangles.
 * Last, the archives of the resource group are searched for the one holding the mesh, whose name,
 * author and bunker table fill in the rest. What an archive says is kept by archive, so the models
 * of one kit share a single reading of its texts.
 */
#include "shapes/EngineFootprints.h"

#include "kits/KitInfo.h"
#include "shapes/MeshTriangles.h"
#include "shapes/MeshVertices.h"

#include <OgreArchive.h>
#include <OgreException.h>
#include <OgreHardwareBuffer.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgrePass.h>
#include <OgreResourceGroupManager.h>
#include <OgreSubMesh.h>
#include <OgreTechnique.h>
#include <OgreTextureUnitState.h>

#include <QImage>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <optional>
#include <set>

namespace {

// A sum of colours, each weighted by how many vertices it stands for.
struct ColourSum {
    // Channels are summed as fractions from 0 to 1 times their weight; a weight of 0 means that no
    // colour was added.
    double r = 0, g = 0, b = 0, weight = 0;
    void add(const QColor& c, double w) {
        r += c.redF() * w;
        g += c.greenF() * w;
        b += c.blueF() * w;
        weight += w;
    }
    // Divides by the total weight, so an empty sum needs its own answer: light grey.
    QColor mean() const {
        // Eight bits a channel, as every format of the sheet stores it.
        return weight > 0 ? QColor(QColor::fromRgbF(float(r / weight), float(g / weight),
                                                    float(b / weight))
                                       .rgb())
                          : QColor(Qt::lightGray);
    }
};

// The channels are picked by their byte order in memory: ABGR starts with red, ARGB with blue.
// Floats are copied out, as vertex bytes promise no alignment, and clamped to the range of an
// ordinary colour. Alpha is ignored. An unhandled type gives an invalid colour, which the caller
// must test for.
QColor colourOfElement(const Ogre::VertexElement& element, const unsigned char* vertex) {
    const unsigned char* at = vertex + element.getOffset();
    switch (element.getType()) {
    case Ogre::VET_COLOUR_ABGR:
    case Ogre::VET_UBYTE4_NORM:
        return QColor(at[0], at[1], at[2]);
    case Ogre::VET_COLOUR_ARGB:
        return QColor(at[2], at[1], at[0]);
    case Ogre::VET_FLOAT3:
    case Ogre::VET_FLOAT4: {
        float rgb[3];
        std::memcpy(rgb, at, sizeof rgb);
        return QColor::fromRgbF(std::clamp(rgb[0], 0.f, 1.f), std::clamp(rgb[1], 0.f, 1.f),
                                std::clamp(rgb[2], 0.f, 1.f));
    }
    default:
        return QColor();
    }
}

// The positions of the vertices (at the bunkers' scale) and, when the material
// takes its colour from them, their colours.
void readVertices(const Ogre::VertexData& data, bool withColours, std::vector<Vec3>& points,
                  ColourSum& colours) {
    // Stays null when the material does not ask for vertex colours or the list has none; positions
    // are collected either way.
    const Ogre::VertexElement* colour =
        withColours ? data.vertexDeclaration->findElementBySemantic(Ogre::VES_DIFFUSE) : nullptr;
    // A colour in a buffer of its own is left out rather than locked as well.
    if (colour &&
        data.vertexBufferBinding->getBuffer(colour->getSource()).get() != positionBufferOf(data))
        colour = nullptr;
    // The vertex bytes are readable only inside the callback, while the buffer is locked. Each
    // valid colour adds a weight of 1, and read() looks at that growth to tell whether any colour
    // was found.
    forEachVertex(data, [&](const unsigned char* vertex, const Vec3& position) {
        points.push_back(position);
        if (colour) {
            const QColor c = colourOfElement(*colour, vertex);
            if (c.isValid())
                colours.add(c, 1);
        }
    });
}

// The mean colour of a texture image, decoded from the resource group's files.
std::optional<QColor> textureColour(const std::string& texture, const std::string& group) {
    // A missing file, an undecodable image and an engine exception all end as no colour, which
    // lets read() go on to the material's diffuse colour.
    try {
        Ogre::DataStreamPtr stream =
            Ogre::ResourceGroupManager::getSingleton().openResource(texture, group, nullptr, false);
        if (!stream)
            return std::nullopt;
        const std::string bytes = stream->getAsString();
        QImage image;
        if (!image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()),
                                static_cast<int>(bytes.size())))
            return std::nullopt;
        // Smooth scaling to one pixel averages the whole image.
        return image.scaled(1, 1, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).pixelColor(0, 0);
    } catch (const Ogre::Exception&) {
        return std::nullopt;
    }
}

// Repacks the triangles as plain corner arrays, the form groundOfTriangles takes.
GroundShape groundOf(const Ogre::Mesh& mesh) {
    std::vector<std::array<Vec3, 3>> corners;
    for (const Triangle& t : trianglesOf(mesh))
        corners.push_back({t.a, t.b, t.c});
    return groundOfTriangles(corners);
}

// An archive's entry, no more than `largest` bytes of it (all by default); empty
// when it has none.
std::string entryText(const Ogre::Archive& archive, const char* name,
                      std::size_t largest = std::numeric_limits<std::size_t>::max()) {
    if (!archive.exists(name))
        return {};
    const Ogre::DataStreamPtr stream = archive.open(name);
    // The text is sized for the smaller of entry and limit, then cut to what the read delivered.
    // With a limit of 100, an entry of 250 bytes gives 100 characters and one of 40 gives 40.
    std::string text(std::min(stream->size(), largest), '\0');
    text.resize(stream->read(text.data(), text.size()));
    return text;
}

} // namespace

// A kit that cannot tell its name or its codes is still drawn, unnamed or uncoded.
EngineFootprints::KitCredit EngineFootprints::creditOf(const Ogre::Archive& archive) {
    KitCredit credit;
    try {
        KitHeader header;
        readKitHeader(entryText(archive, "info.txt"), header);
        credit.name = header.text2;
        credit.author = header.text3;
    } catch (const Ogre::Exception&) {
    }
    // A try of its own, so that a failure over the header still leaves the table to be read.
    try {
        // One byte more than the limit is let through, so an oversized table arrives longer than
        // the limit instead of being cut to a length that looks allowed.
        credit.table = readBunkerTable(entryText(archive, bunkerTableName, largestBunkerTable + 1));
    } catch (const Ogre::Exception&) {
    }
    return credit;
}

EngineFootprints::EngineFootprints(std::string group) : group_(std::move(group)) {}

const Footprint* EngineFootprints::footprint(const std::string& mesh) {
    // A missing model is stored as an empty optional, so it is not searched for again until
    // forgetMissing() drops it. The returned pointer aims into the map, whose elements stay in
    // place when others are added.
    auto found = cache_.find(mesh);
    if (found == cache_.end())
        found = cache_.emplace(mesh, read(mesh)).first;
    return found->second ? &*found->second : nullptr;
}

std::optional<Footprint> EngineFootprints::read(const std::string& name) {
    const Ogre::MeshPtr mesh = loadModel(name, group_);
    if (!mesh)
        return std::nullopt;
    std::vector<Vec3> points;
    ColourSum colours;
    std::set<const Ogre::VertexData*> seen; // submeshes may share one vertex list
    for (const Ogre::SubMesh* sub : mesh->getSubMeshes()) {
        const Ogre::VertexData* data =
            sub->useSharedVertices ? mesh->sharedVertexData : sub->vertexData;
        // A vertex list met a second time is skipped whole: its points are already in, and the
        // later submesh's material has no say in the colour.
        if (!data || !seen.insert(data).second)
            continue;
        // Stays null when the material is missing or has no technique or pass; such a submesh then
        // adds points but no colour.
        const Ogre::Pass* pass = nullptr;
        Ogre::MaterialPtr material =
            Ogre::MaterialManager::getSingleton().getByName(sub->getMaterialName(), group_);
        if (material && material->getNumTechniques() > 0 &&
            material->getTechnique(0)->getNumPasses() > 0)
            pass = material->getTechnique(0)->getPass(0);
        const bool vertexColours = pass && (pass->getVertexColourTracking() & Ogre::TVC_DIFFUSE);
        const std::size_t before = points.size();
        const double weightBefore = colours.weight;
        readVertices(*data, vertexColours, points, colours);
        // The weight grew only if some vertex gave a usable colour. A material that tracks vertex
        // colours over a mesh without readable ones goes on to the texture.
        if (colours.weight > weightBefore)
            continue;
        // A single colour for the submesh weighs as much as its vertices: 300 vertices of red
        // texture and 100 of blue diffuse mix to three quarters red and one quarter blue.
        const double count = static_cast<double>(points.size() - before);
        std::optional<QColor> texture;
        if (pass && !pass->getTextureUnitStates().empty())
            texture = textureColour(pass->getTextureUnitStates().front()->getTextureName(), group_);
        if (texture)
            colours.add(*texture, count);
        else if (pass)
            colours.add(
                QColor::fromRgbF(pass->getDiffuse().r, pass->getDiffuse().g, pass->getDiffuse().b),
                count);
    }
    Footprint footprint{
        outlineFromAbove(std::move(points)), groundOf(*mesh), colours.mean(), {}, {}};
    creditKit(name, footprint);
    return footprint;
}

// The first archive in the group's order that holds the mesh gets the credit, and the search ends
// there. If none does, the fields stay empty.
void EngineFootprints::creditKit(const std::string& mesh, Footprint& footprint) {
    for (const auto& location :
         Ogre::ResourceGroupManager::getSingleton().getResourceLocationList(group_)) {
        const Ogre::Archive* archive = location.archive;
        if (!archive->exists(mesh))
            continue;
        auto known = kits_.find(archive);
        if (known == kits_.end())
            known = kits_.emplace(archive, creditOf(*archive)).first;
        footprint.kitName = known->second.name;
        footprint.kitAuthor = known->second.author;
        // The table is searched by the mesh's stem; a model it does not list keeps an empty code
        // and family.
        if (const BunkerFacts* facts = known->second.table.find(modelStem(mesh))) {
            footprint.code = facts->code;
            footprint.family = facts->family;
        }
        return;
    }
}
