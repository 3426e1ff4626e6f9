/*
 * Keeps models in the order they were added and finds them by mesh file or lowered name. The maps
 * hold indexes, which stay right as the vector grows, but a pointer handed out is good only until
 * the next add.
 */
#include "exchange/ModelCatalogue.h"

#include "exchange/ExchangeText.h"

namespace {

std::string withoutExtension(const std::string& file) {
    const std::size_t dot = file.rfind('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

} // namespace

void ModelCatalogue::add(CatalogueModel model) {
    const std::size_t index = models_.size();
    // A mesh already known is dropped with all its names; otherwise index is the place push_back
    // fills below.
    if (!byMesh_.emplace(model.mesh, index).second)
        return;
    for (const std::string& name :
         {model.mesh, withoutExtension(model.mesh), model.label, model.shown, model.code})
        if (!name.empty())
            byName_.emplace(lowered(name), index);
    models_.push_back(std::move(model));
}

const CatalogueModel* ModelCatalogue::byMesh(const std::string& mesh) const {
    const auto found = byMesh_.find(mesh);
    return found == byMesh_.end() ? nullptr : &models_[found->second];
}

const CatalogueModel* ModelCatalogue::named(const std::string& name) const {
    // The exact file goes first, so files differing only in letter case stay distinct.
    if (const CatalogueModel* model = byMesh(name))
        return model;
    const auto found = byName_.find(lowered(trimmed(name)));
    return found == byName_.end() ? nullptr : &models_[found->second];
}

std::string ModelCatalogue::codeOf(const std::string& mesh) const {
    const CatalogueModel* model = byMesh(mesh);
    return model ? model->code : std::string();
}
