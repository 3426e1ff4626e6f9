#pragma once

#include <QImage>

#include <string>

// A 128 by 128 picture of the model in a mesh file, drawn in software from the
// mesh's own triangles (seen from above and aside, shaded by its vertex
// colours), so that a user recognises the bunker. Null when the mesh cannot be read.
QImage drawMeshThumbnail(const std::string& meshFile);
