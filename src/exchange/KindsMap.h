#pragma once

#include "exchange/ModelCatalogue.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Which model stands for each kind number of a JSON list: a mapping file of rows
// "kind,model[,heading offset]" (a first row of column names allowed; blank
// lines and '#' comments skipped). The model is named as `ModelCatalogue::named`
// takes it; an empty one is a missing model. The offset, in degrees, is added to
// the list's yRotation to give the heading (for a model whose front the other
// tool turns otherwise) and taken off again on export.

using Kind = std::int64_t;
constexpr Kind largestKind = 2147483647;

struct KindRow {
    Kind kind = 0;
    std::string model; // as written; empty: a missing model
    double headingOffset = 0;
    int line = 0;
};

struct KindsMapRead {
    std::vector<KindRow> rows;
    std::string error; // "line 3: kind 7 is mapped twice"; then no rows
};
KindsMapRead readKindsMap(std::string_view text);

// The model a kind without one stands as: its mesh name says the kind
// ("kind-7.mesh"), so that it is written back as that kind.
std::string missingModelOf(Kind kind);
std::optional<Kind> kindOfMissingModel(const std::string& mesh);

struct KindModel {
    std::string mesh;
    double headingOffset = 0;
};

// The kinds with their models, resolved against the kits' models.
class KindModels {
public:
    KindModels() = default;
    // Each row's model found in the catalogue (a model no kit has is kept by the
    // name written, with a warning; an empty one is the kind's missing model).
    KindModels(const std::vector<KindRow>& rows, const ModelCatalogue& catalogue,
               std::vector<std::string>& warnings);
    void set(Kind kind, KindModel model) { byKind_[kind] = std::move(model); }
    const KindModel* find(Kind kind) const;
    const std::map<Kind, KindModel>& byKind() const { return byKind_; }

private:
    std::map<Kind, KindModel> byKind_;
};

// The kind each model is written as, with the same mapping: the smallest kind
// mapped to it; a kind's missing model as that kind; any other model as the next
// kind past every kind in use (from 1), with a warning.
class KindsForModels {
public:
    explicit KindsForModels(const KindModels& kinds);
    // The kind and the offset to take off the heading.
    std::pair<Kind, double> kindOf(const std::string& mesh, std::vector<std::string>& warnings);

private:
    std::map<std::string, std::pair<Kind, double>> byMesh_;
    Kind next_ = 1;
    bool isTaken(Kind kind) const;
};
