#pragma once

#include <QFontMetricsF>
#include <QString>
#include <QStringList>

// Pieces written one after another, each but the last followed by `mark` ("," for
// a list, none for words) and a space, in lines no wider than `width` in that
// font; lines break only between pieces, and a piece wider than a line stands alone.
QStringList wrappedLines(const QFontMetricsF& metrics, const QStringList& pieces,
                         const QString& mark, double width);
