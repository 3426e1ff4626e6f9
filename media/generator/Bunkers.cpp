#include "Bunkers.h"

#include "engine/HeadlessEngine.h"

#include <OgreDefaultHardwareBufferManager.h>
#include <OgreManualObject.h>
#include <OgreMaterialManager.h>
#include <OgreMesh.h>
#include <OgreMeshManager.h>
#include <OgreMeshSerializer.h>
#include <OgreRoot.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <vector>

namespace {

using Ogre::Vector2;
using Ogre::Vector3;

// Bunkers stand at scale 0.3 on a field where one foot is two world units.
constexpr float foot = 2.0f / 0.3f;

struct Triangle {
    Vector3 a, b, c;
};
using Shape = std::vector<Triangle>;

// Adds the triangle facing away from the inside of the solid (`outward`).
void face(Shape& shape, Vector3 a, Vector3 b, Vector3 c, const Vector3& outward) {
    if ((b - a).crossProduct(c - a).dotProduct(outward) < 0)
        std::swap(b, c);
    shape.push_back({a, b, c});
}

void quad(Shape& shape, Vector3 a, Vector3 b, Vector3 c, Vector3 d, const Vector3& outward) {
    face(shape, a, b, c, outward);
    face(shape, a, c, d, outward);
}

// A polygon footprint (counter-clockwise seen from above, in feet) raised from
// y0 to y1; the top may be scaled towards the centre (a taper, 0 for a point).
void raise(Shape& shape, const std::vector<Vector2>& footprint, float y0, float y1,
           float topScale = 1, Vector2 offset = Vector2::ZERO) {
    Vector2 centre = Vector2::ZERO;
    for (const Vector2& p : footprint)
        centre += p;
    centre /= static_cast<float>(footprint.size());
    auto bottom = [&](const Vector2& p) {
        return Vector3(p.x + offset.x, y0, p.y + offset.y) * foot;
    };
    auto top = [&](const Vector2& p) {
        const Vector2 q = centre + (p - centre) * topScale;
        return Vector3(q.x + offset.x, y1, q.y + offset.y) * foot;
    };
    const std::size_t n = footprint.size();
    const Vector3 topCentre(centre.x + offset.x, y1, centre.y + offset.y);
    const Vector3 bottomCentre(centre.x + offset.x, y0, centre.y + offset.y);
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2& p = footprint[i];
        const Vector2& q = footprint[(i + 1) % n];
        const Vector2 middle = (p + q) / 2 - centre;
        quad(shape, bottom(p), bottom(q), top(q), top(p), Vector3(middle.x, 0, middle.y));
        if (topScale > 0)
            face(shape, topCentre * foot, top(q), top(p), Vector3::UNIT_Y);
        face(shape, bottomCentre * foot, bottom(p), bottom(q), Vector3::NEGATIVE_UNIT_Y);
    }
}

// A profile across the Z axis (z, y in feet), extruded along X over `length`.
void extrudeAlongX(Shape& shape, const std::vector<Vector2>& profile, float length) {
    const float half = length / 2 * foot;
    const std::size_t n = profile.size();
    Vector2 centre = Vector2::ZERO;
    for (const Vector2& p : profile)
        centre += p;
    centre /= static_cast<float>(n);
    auto at = [&](const Vector2& p, float x) { return Vector3(x, p.y * foot, p.x * foot); };
    for (std::size_t i = 0; i < n; ++i) {
        const Vector2& p = profile[i];
        const Vector2& q = profile[(i + 1) % n];
        const Vector2 middle = (p + q) / 2 - centre;
        quad(shape, at(p, -half), at(p, half), at(q, half), at(q, -half),
             Vector3(0, middle.y, middle.x));
    }
    for (std::size_t i = 1; i + 1 < n; ++i) {
        face(shape, at(profile[0], half), at(profile[i], half), at(profile[i + 1], half),
             Vector3::UNIT_X);
        face(shape, at(profile[0], -half), at(profile[i + 1], -half), at(profile[i], -half),
             Vector3::NEGATIVE_UNIT_X);
    }
}

std::vector<Vector2> rectangle(float width, float depth) {
    return {{-width / 2, -depth / 2},
            {-width / 2, depth / 2},
            {width / 2, depth / 2},
            {width / 2, -depth / 2}};
}

std::vector<Vector2> circle(float radius, int sides = 24) {
    std::vector<Vector2> points;
    for (int i = 0; i < sides; ++i) {
        const float angle = -2 * Ogre::Math::PI * i / sides;
        points.emplace_back(radius * std::cos(angle), radius * std::sin(angle));
    }
    return points;
}

std::vector<Vector2> triangle(float side) {
    const float h = side * std::sqrt(3.0f) / 2;
    return {{-side / 2, -h / 3}, {0, 2 * h / 3}, {side / 2, -h / 3}};
}

struct Bunker {
    const char* name;
    Ogre::ColourValue colour;
    std::function<void(Shape&)> build;
};

const std::vector<Bunker>& bunkers() {
    static const std::vector<Bunker> list = {
        {"Can", Ogre::ColourValue(0.95f, 0.77f, 0.10f),
         [](Shape& s) { raise(s, circle(1.5f), 0, 4); }},
        {"Dorito", Ogre::ColourValue(0.90f, 0.22f, 0.18f),
         [](Shape& s) { raise(s, triangle(4.5f), 0, 4.5f, 0.15f); }},
        {"MiniDorito", Ogre::ColourValue(0.98f, 0.55f, 0.12f),
         [](Shape& s) { raise(s, triangle(3), 0, 2.5f, 0.15f); }},
        {"Temple", Ogre::ColourValue(0.20f, 0.45f, 0.85f),
         [](Shape& s) {
             extrudeAlongX(s, {{-3, 0}, {0, 5}, {3, 0}}, 5);
         }},
        {"MayaTemple", Ogre::ColourValue(0.55f, 0.30f, 0.75f),
         [](Shape& s) {
             raise(s, rectangle(6, 6), 0, 2);
             raise(s, rectangle(4.2f, 4.2f), 2, 3.8f);
             raise(s, rectangle(2.4f, 2.4f), 3.8f, 5.5f);
         }},
        {"Snake", Ogre::ColourValue(0.10f, 0.60f, 0.60f),
         [](Shape& s) {
             std::vector<Vector2> arch;
             for (int i = 0; i <= 12; ++i) {
                 const float a = Ogre::Math::PI * i / 12;
                 arch.emplace_back(1.6f * std::cos(a), 2.6f * std::sin(a));
             }
             extrudeAlongX(s, arch, 10);
         }},
        {"Brick", Ogre::ColourValue(0.70f, 0.30f, 0.20f),
         [](Shape& s) { raise(s, rectangle(4, 2), 0, 2.5f); }},
        {"GiantBrick", Ogre::ColourValue(0.50f, 0.15f, 0.15f),
         [](Shape& s) { raise(s, rectangle(8, 4), 0, 5); }},
        {"Cake", Ogre::ColourValue(0.95f, 0.50f, 0.70f),
         [](Shape& s) {
             raise(s, circle(3), 0, 2);
             raise(s, circle(2), 2, 3.2f);
         }},
        {"Tree", Ogre::ColourValue(0.35f, 0.55f, 0.15f),
         [](Shape& s) {
             raise(s, circle(0.7f, 12), 0, 3);
             raise(s, circle(2.2f, 16), 3, 9, 0);
         }},
        {"Wedge", Ogre::ColourValue(0.15f, 0.75f, 0.85f),
         [](Shape& s) {
             extrudeAlongX(s, {{-2.5f, 0}, {2.5f, 0}, {2.5f, 3}}, 5);
         }},
        {"X", Ogre::ColourValue(0.85f, 0.20f, 0.60f),
         [](Shape& s) {
             raise(s, {{-4, -0.6f}, {-4, 0.6f}, {4, 0.6f}, {4, -0.6f}}, 0, 4);
             raise(s, {{-0.6f, -4}, {-0.6f, 4}, {0.6f, 4}, {0.6f, -4}}, 0, 4);
         }},
    };
    return list;
}

// Light from above, to the front right: faces keep their shape unlit.
Ogre::ColourValue shaded(const Ogre::ColourValue& base, const Vector3& normal) {
    static const Vector3 light = Vector3(0.4f, 0.8f, 0.45f).normalisedCopy();
    const float shade = 0.45f + 0.55f * std::max(0.0f, normal.dotProduct(light));
    return Ogre::ColourValue(base.r * shade, base.g * shade, base.b * shade, 1);
}

void writeMesh(const Bunker& bunker, const std::string& folder) {
    Shape shape;
    bunker.build(shape);
    const std::string material = std::string("Bunker/") + bunker.name;
    Ogre::MaterialManager::getSingleton().createOrRetrieve(material, Ogre::RGN_DEFAULT);
    Ogre::ManualObject builder(bunker.name);
    builder.begin(material, Ogre::RenderOperation::OT_TRIANGLE_LIST);
    for (const Triangle& t : shape) {
        const Vector3 normal = (t.b - t.a).crossProduct(t.c - t.a).normalisedCopy();
        for (const Vector3& corner : {t.a, t.b, t.c}) {
            builder.position(corner);
            builder.normal(normal);
            builder.colour(shaded(bunker.colour, normal));
        }
    }
    builder.end();
    const std::string file = std::string(bunker.name) + ".mesh";
    Ogre::MeshPtr mesh = builder.convertToMesh(file);
    Ogre::MeshSerializer().exportMesh(mesh.get(), folder + "/" + file);
    Ogre::MeshManager::getSingleton().remove(mesh);

    std::ofstream script(folder + "/" + bunker.name + ".material");
    script << "material " << material
           << "\n{\n    technique\n    {\n        pass\n        {\n"
              "            lighting off\n            diffuse vertexcolour\n"
              "            ambient vertexcolour\n        }\n    }\n}\n";
}

} // namespace

bool writeBunkerModels(const std::string& folder) {
    const HeadlessEngine engine;
    for (const Bunker& bunker : bunkers())
        writeMesh(bunker, folder);
    return true;
}
