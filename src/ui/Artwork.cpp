#include "ui/Artwork.h"

#include "shell/ShellState.h"

QPixmap artwork(const QString& fileName) {
    return QPixmap(QString::fromStdString(homeDir) + QStringLiteral("/artwork/") + fileName);
}
