#pragma once

#include <QColor>
#include <QImage>

#include <map>
#include <string>

// How the faces of one material look in a thumbnail: its colour, and its
// texture (null for none) tinted by it.
struct ThumbnailSurface {
    QColor colour;
    QImage texture;
};
// By material name.
using ThumbnailSurfaces = std::map<std::string, ThumbnailSurface>;

// A 128 by 128 picture of the model in a mesh file, drawn in software from the
// mesh's own triangles (seen from above and aside, shaded by their vertex
// colours, or by their material's surface, grey without one), so that a user
// recognises the bunker. Null when the mesh cannot be read.
QImage drawMeshThumbnail(const std::string& meshFile, const ThumbnailSurfaces& surfaces = {});
