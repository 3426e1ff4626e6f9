#pragma once

#include "export3d/FieldModel.h"

#include <string>
#include <vector>

class SceneView;

// The field as the scene shows it, for a 3D file: in meters with y up, the
// field's centre at the origin and +x along the field's length (towards the
// scene's +x end). The turf and the lines shown are one node "Field"; each
// bunker is a node of its own named `bunkerNames[i]` (indexed as the layout's
// bunkers), turned and moved, sharing its model's mesh with the bunkers of the
// same model. Bunkers drawn as placeholders are left out; their models are
// named in `missingModels`.
struct SceneModel {
    FieldModel field;
    std::vector<std::string> missingModels;
};
SceneModel sceneModelOf(const SceneView& scene, const std::vector<std::string>& bunkerNames,
                        const std::string& name);

// Meters in one scene length, whatever the layout's unit.
double metersPerSceneLength();
