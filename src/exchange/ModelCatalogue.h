#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// The models a layout may name, as the loaded kits give them, in the order model
// names resolve (a name two kits share is the first one's). Filled by the editor
// from its kits and by tarvex-layout from the kit files; knows no kit itself.
struct CatalogueModel {
    std::string mesh;  // the model's file in its kit: "MiniDorito.mesh"
    std::string shown; // the name the palette shows: "Small dorito"
    std::string code;  // the sport's code: "SD"; may be empty
    std::string label; // the item's name in its kit: "MiniDorito"
};

class ModelCatalogue {
public:
    void add(CatalogueModel model);
    const std::vector<CatalogueModel>& models() const { return models_; }
    // The model of this file, or null.
    const CatalogueModel* byMesh(const std::string& mesh) const;
    // The model a user names: by its file exactly, else by its file's name, its
    // file without extension, its kit item's name, its shown name or its code,
    // letter case aside; null when none is named so.
    const CatalogueModel* named(const std::string& name) const;
    // The code of the model of this file; empty when it has none or is unknown.
    std::string codeOf(const std::string& mesh) const;

private:
    std::vector<CatalogueModel> models_;
    std::unordered_map<std::string, std::size_t> byMesh_;
    std::unordered_map<std::string, std::size_t> byName_; // lowered names
};
