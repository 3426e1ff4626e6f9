#pragma once

struct EditorParts;

// File > Export 3D: the field as the scene shows it, as a glTF file (".glb",
// or ".gltf" with its buffers and pictures beside it) at true size in meters.
void export3D(EditorParts& editor);
