#pragma once

#include <QString>

// Draws the program's artwork (splash, icon, toolbar strip, logos) as PNG files.
bool writeArtwork(const QString& folder);
