#pragma once

#include <string>

// Makes a kit archive from a folder of meshes (*.mesh), material scripts
// (*.material) and thumbnails (*.bmp): one item per mesh, named by its file's
// stem, with the same-stem material (else the folder's first) and thumbnail
// (drawn from the model when the folder has none). Writes "info.txt" and
// replaces `output` only once the archive is complete. Errors go to stderr.
bool packKit(const std::string& folder, const std::string& output);
