/*
 * Works out one turn for each distinct mesh in the layout from its triangles, however many bunkers
 * use it.
 */
#include "shapes/SolidTurns.h"

#include "model/ModelTurn.h"
#include "shapes/EngineSolids.h"

ModelTurns modelTurnsOf(const Layout& layout, EngineSolids& solids) {
    ModelTurns turns;
    for (const Bunker& bunker : layout.bunkers()) {
        if (turns.count(bunker.mesh))
            continue;
        // A model without triangles to offer gets no entry, so callers must expect meshes missing
        // from the result.
        const std::vector<Triangle>* triangles = solids.triangles(bunker.mesh);
        if (!triangles)
            continue;
        std::vector<std::array<Vec3, 3>> corners;
        corners.reserve(triangles->size());
        for (const Triangle& t : *triangles)
            corners.push_back({t.a, t.b, t.c});
        turns.emplace(bunker.mesh, modelTurnOf(corners));
    }
    return turns;
}
