/*
 * Loads a picture by file name from the artwork folder under the program's home; the pixmap is
 * null when loading fails.
 */
#include "ui/Artwork.h"

QPixmap artwork(const AppPaths& paths, const QString& fileName) {
    return QPixmap(QString::fromStdString(paths.home) + QStringLiteral("/artwork/") + fileName);
}
