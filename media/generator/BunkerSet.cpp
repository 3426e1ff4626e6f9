#include "BunkerSet.h"

#include <cmath>

using namespace bunkerShapes;

namespace {

constexpr float feetPerMetre = 1 / 0.3048f;

Ogre::ColourValue rgb(float red, float green, float blue) {
    return Ogre::ColourValue(red, green, blue, 1);
}

const Ogre::ColourValue white = rgb(0.94f, 0.94f, 0.90f);

// A triangular body leaning in to a rounded point, on a short skirt.
void dorito(Shape& shape, const BunkerDefinition& b) {
    const Polygon base = roundedTriangle(b.longSide, b.shortSide, 0.12f);
    const float h = b.height;
    shape.loft({{base, 0, true},
                {base, 0.1f * h},
                {scaled(base, 0.62f), 0.55f * h},
                {scaled(base, 0.32f), 0.86f * h},
                {scaled(base, 0.1f), h}},
               true);
}

// A tall column tapering to a rounded top, banded at its foot and waist.
void tree(Shape& shape, const BunkerDefinition& b) {
    const Polygon round = ellipse(b.longSide, b.shortSide, 10);
    const float h = b.height;
    shape.loft({{round, 0, true},
                {round, 0.08f * h},
                {scaled(round, 0.82f), 0.45f * h, true},
                {scaled(round, 0.8f), 0.5f * h},
                {scaled(round, 0.6f), 0.85f * h},
                {scaled(round, 0.35f), 0.97f * h},
                {scaled(round, 0.15f), h}},
               false);
}

void cylinder(Shape& shape, const BunkerDefinition& b) {
    const Polygon round = ellipse(b.longSide, b.shortSide, 16);
    const float h = b.height;
    shape.loft(
        {{round, 0, true}, {round, 0.1f * h}, {round, 0.9f * h, true}, {scaled(round, 0.9f), h}},
        true);
}

// Round tiers, each narrower than the one below, the step between them a seam.
void tiers(Shape& shape, const BunkerDefinition& b, const std::vector<float>& steps) {
    const Polygon round = ellipse(b.longSide, b.shortSide, 16);
    std::vector<Ring> rings{{round, 0}};
    float width = 1;
    for (const float step : steps) {
        rings.push_back({scaled(round, width), step * b.height, true});
        width -= 0.15f;
        rings.push_back({scaled(round, width), step * b.height});
    }
    rings.push_back({scaled(round, width), b.height});
    shape.loft(rings, false);
}

// A box with cut corners and a bevelled top; long ones have a seam halfway up.
void brick(Shape& shape, const BunkerDefinition& b) {
    const Polygon box = roundedRectangle(b.longSide, b.shortSide, 0.5f);
    const Polygon top = roundedRectangle(b.longSide - 0.6f, b.shortSide - 0.6f, 0.4f);
    const float h = b.height;
    std::vector<Ring> rings{{box, 0, true}, {box, 0.1f * h}};
    if (b.longSide > 9) {
        rings.push_back({box, 0.47f * h, true});
        rings.push_back({box, 0.53f * h});
    }
    rings.push_back({box, 0.84f * h, true});
    rings.push_back({top, h});
    shape.loft(rings, false);
}

// A wall folded four times: a W seen from above.
void miniW(Shape& shape, const BunkerDefinition& b) {
    const float x = b.longSide / 2 - 0.4f, z = b.shortSide / 2 - 0.45f;
    shape.wall(
        {{-x, z}, {-x / 2, -z}, {0, z}, {x / 2, -z}, {x, z}}, 0.9f, [](float) { return 1.0f; }, 2);
}

// The cross is lofted whole, so nothing stands over the ground between its arms.
void giantPlus(Shape& shape, const BunkerDefinition& b) {
    const Polygon cross = plus(b.longSide, b.shortSide, 4.0f);
    const float h = b.height;
    shape.loft({{cross, 0, true}, {cross, 0.12f * h}, {scaled(cross, 0.94f), h}}, false);
}

// A ridge roof over low walls, its front and back in the detail colour and a
// stripe along the ridge.
void temple(Shape& shape, const BunkerDefinition& b) {
    const float z = b.shortSide / 2, h = b.height;
    shape.extrudeAlongX({{-z, 0},
                         {z, 0},
                         {z, 0.3f * h},
                         {0.32f * z, 0.88f * h},
                         {0.15f * z, h},
                         {-0.15f * z, h},
                         {-0.32f * z, 0.88f * h},
                         {-z, 0.3f * h}},
                        b.longSide, 0.85f * h);
}

// Four square tiers; their treads alternate colours so the steps read from above.
void mayaTemple(Shape& shape, const BunkerDefinition& b) {
    const float h = b.height;
    const float sizes[] = {1, 0.78f, 0.58f, 0.4f};
    const float tops[] = {0.3f, 0.55f, 0.78f, 1};
    std::vector<Ring> rings;
    for (int i = 0; i < 4; ++i) {
        const Polygon tier =
            roundedRectangle(b.longSide * sizes[i], b.shortSide * sizes[i], 0.35f * sizes[i]);
        const float bottom = i == 0 ? 0 : tops[i - 1] * h;
        if (i > 0)
            rings.back().detailAbove = i % 2 == 1;
        rings.push_back({tier, bottom});
        rings.push_back({tier, tops[i] * h});
    }
    shape.loft(rings, false);
}

// A curved fin, tallest a third of the way along and falling to both ends.
void wing(Shape& shape, const BunkerDefinition& b) {
    const float sag = b.shortSide - 0.9f;
    std::vector<Vector2> path;
    for (int i = 0; i <= 6; ++i) {
        const float t = static_cast<float>(i) / 6;
        const float u = 2 * t - 1;
        path.emplace_back(u * b.longSide / 2, sag * (0.5f - u * u));
    }
    shape.wall(
        path, 0.9f,
        [](float t) { return 0.25f + 0.75f * std::sin(Ogre::Math::PI * std::pow(t, 0.7f)); }, 0);
}

// A long low tube, rounded across its top and at both ends, the ends in the
// detail colour.
void snakeBeam(Shape& shape, const BunkerDefinition& b) {
    const float straight = b.longSide - b.shortSide;
    const Polygon plan = stadium(b.longSide, b.shortSide, 3);
    const float h = b.height;
    std::vector<Ring> rings{{plan, 0, true}, {plan, 0.08f * h}, {plan, 0.65f * h}};
    for (const float degrees : {35.0f, 65.0f, 85.0f}) {
        const float angle = degrees * Ogre::Math::PI / 180;
        const float width = b.shortSide * std::cos(angle);
        rings.push_back(
            {stadium(straight + width, width, 3), (0.65f + 0.35f * std::sin(angle)) * h});
    }
    shape.loft(rings, false);
    shape.paint([&](const Vector3& centre) { return std::abs(centre.x) > straight / 2; });
}

} // namespace

// Footprints were measured on published 150 x 120 ft layouts; heights come from
// sellers' listings where they give one. The estimates are explained beside them.
const std::vector<BunkerDefinition>& tournamentSet() {
    static const std::vector<BunkerDefinition> set = {
        // Listings give 4.5 ft to 5 ft 7 in.
        {"MiniDorito", "SD", "small dorito", 5.2f, 4.5f, 5.0f, "measured", "listed",
         rgb(0.98f, 0.55f, 0.12f), white, dorito},
        // Listings give 6 to 6.9 ft.
        {"Dorito", "MD", "medium dorito", 6.7f, 6.1f, 6.5f, "measured", "listed",
         rgb(0.90f, 0.22f, 0.18f), white, dorito},
        // Estimate: a tree is stand-up cover, a head above a standing player.
        {"Tree", "Tr", "tree", 3.6f, 3.6f, 7.0f, "measured", "estimate", rgb(0.30f, 0.55f, 0.15f),
         rgb(0.38f, 0.24f, 0.10f), tree},
        {"Can", "C", "cylinder", 4.2f, 4.1f, 1.60f * feetPerMetre, "measured", "listed",
         rgb(0.95f, 0.77f, 0.10f), rgb(0.15f, 0.15f, 0.18f), cylinder},
        {"Cake", "Ck", "cake", 4.2f, 4.1f, 3.3f, "measured", "listed", rgb(0.95f, 0.50f, 0.70f),
         white, [](Shape& s, const BunkerDefinition& b) { tiers(s, b, {0.55f}); }},
        // Estimate: the cake's footprint with a third tier, cover for a kneeling player.
        {"TallCake", "TCK", "tall cake", 4.2f, 4.1f, 4.5f, "estimate", "estimate",
         rgb(0.78f, 0.32f, 0.62f), white,
         [](Shape& s, const BunkerDefinition& b) {
             tiers(s, b, {0.4f, 0.72f});
         }},
        // Estimate: bricks are low cover, shot over by a standing player.
        {"Brick", "Br", "brick", 8.0f, 3.5f, 3.0f, "measured", "estimate", rgb(0.70f, 0.30f, 0.20f),
         rgb(0.28f, 0.11f, 0.08f), brick},
        // Estimate: a head higher than the brick, cover for a kneeling player.
        {"GiantBrick", "GB", "giant brick", 10.5f, 5.0f, 4.0f, "measured", "estimate",
         rgb(0.50f, 0.15f, 0.15f), rgb(0.92f, 0.88f, 0.80f), brick},
        // Estimate: as tall as the giant brick, kneeling cover in each fold.
        {"MiniW", "MW", "mini-W", 7.1f, 2.0f, 4.0f, "measured", "estimate",
         rgb(0.35f, 0.35f, 0.85f), white, miniW},
        // Estimate: as tall as the giant brick.
        {"X", "GP", "giant plus", 11.3f, 11.1f, 4.0f, "measured", "estimate",
         rgb(0.85f, 0.20f, 0.60f), rgb(0.22f, 0.05f, 0.16f), giantPlus},
        {"Temple", "T", "temple", 4.8f, 4.7f, 1.5f * feetPerMetre, "measured", "listed",
         rgb(0.20f, 0.45f, 0.85f), white, temple},
        {"MayaTemple", "MT", "Maya temple", 5.0f, 5.0f, 2.5f * feetPerMetre, "measured", "listed",
         rgb(0.55f, 0.30f, 0.75f), rgb(0.95f, 0.80f, 0.30f), mayaTemple},
        // Estimate: a fin a little longer than a medium dorito, as tall, narrow
        // enough to play both its sides.
        {"Wedge", "Wg", "wing", 6.0f, 2.5f, 6.0f, "estimate", "estimate", rgb(0.15f, 0.75f, 0.85f),
         rgb(0.05f, 0.22f, 0.32f), wing},
        // Estimate: half as long again as the wing and a foot and a half taller.
        {"GiantWing", "GW", "giant wing", 9.0f, 3.5f, 7.5f, "estimate", "estimate",
         rgb(0.10f, 0.45f, 0.65f), white, wing},
        // One 10-ft section.
        {"Snake", "SB", "snake beam", 9.7f, 1.5f, 2.5f, "measured", "listed",
         rgb(0.10f, 0.60f, 0.60f), rgb(0.95f, 0.85f, 0.20f), snakeBeam},
    };
    return set;
}
