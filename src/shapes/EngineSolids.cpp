/*
 * Loads a model's triangles on first request and caches them by mesh name, a missing model as an
 * empty optional.
 */
#include "shapes/EngineSolids.h"

#include "shapes/MeshTriangles.h"
#include "shapes/MeshVertices.h"

EngineSolids::EngineSolids(std::string group) : group_(std::move(group)) {}

const std::vector<Triangle>* EngineSolids::triangles(const std::string& mesh) {
    auto found = cache_.find(mesh);
    if (found == cache_.end())
        found = cache_.emplace(mesh, read(mesh)).first;
    // Points into the cache, so it holds until the entry is erased.
    return found->second ? &*found->second : nullptr;
}

std::optional<std::vector<Triangle>> EngineSolids::read(const std::string& name) {
    const Ogre::MeshPtr mesh = loadModel(name, group_);
    if (!mesh)
        return std::nullopt;
    return trianglesOf(*mesh);
}
