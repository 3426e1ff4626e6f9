#pragma once

#include <QColor>
#include <QImage>

#include <optional>
#include <string>

// A 128 by 128 picture of the model in a mesh file, drawn in software from the
// mesh's own triangles (seen from above and aside, shaded by its vertex
// colours, or by `surface` where it has none: grey without one), so that a
// user recognises the bunker. Null when the mesh cannot be read.
QImage drawMeshThumbnail(const std::string& meshFile,
                         const std::optional<QColor>& surface = std::nullopt);
