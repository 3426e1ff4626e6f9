#pragma once

// A sheet written as SVG, read back: its filled paths and its texts.

#include <gtest/gtest.h>

#include <QFile>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QXmlStreamReader>

#include <algorithm>
#include <vector>

// A text or a filled path of an SVG sheet, with the fill it inherits.
struct SvgShape {
    QString fill;
    QPolygonF points; // a path's corners
};
struct SvgText {
    QString text;
    QPointF at;
    double fontSize = 0; // in the sheet's user units
    QString fill;
};
struct SvgSheet {
    std::vector<SvgShape> paths;
    std::vector<SvgText> texts;
    QRectF turf;
};

// The corners of "M1,2 L3,4 L5,6 L1,2 Z", as the SVG generator writes a polygon.
inline QPolygonF pathCorners(const QString& d) {
    QPolygonF polygon;
    QString cleaned = d;
    for (const QChar c : {QChar('M'), QChar('L'), QChar('Z')})
        cleaned.replace(c, QChar(' '));
    for (const QString& pair : cleaned.split(QChar(' '), Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(QChar(','));
        if (xy.size() == 2)
            polygon << QPointF(xy[0].toDouble(), xy[1].toDouble());
    }
    // The generator closes a polygon by repeating its first corner.
    if (polygon.size() > 1 && polygon.front() == polygon.back())
        polygon.removeLast();
    return polygon;
}

inline SvgSheet readSvg(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    SvgSheet sheet;
    std::vector<QString> fills{QStringLiteral("none")};
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.name() == QStringLiteral("g"))
            fills.pop_back();
        if (!xml.isStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        const QString fill = a.hasAttribute("fill") ? a.value("fill").toString() : fills.back();
        if (xml.name() == QStringLiteral("g"))
            fills.push_back(fill);
        else if (xml.name() == QStringLiteral("path"))
            sheet.paths.push_back({fill, pathCorners(a.value("d").toString())});
        else if (xml.name() == QStringLiteral("rect") && fill == QStringLiteral("#4f8a3a"))
            sheet.turf = QRectF(a.value("x").toDouble(), a.value("y").toDouble(),
                                a.value("width").toDouble(), a.value("height").toDouble());
        else if (xml.name() == QStringLiteral("text")) {
            const QPointF at(a.value("x").toDouble(), a.value("y").toDouble());
            const double size = a.value("font-size").toDouble();
            sheet.texts.push_back({xml.readElementText(), at, size, fill});
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return sheet;
}

inline bool holdsText(const SvgSheet& sheet, const QString& text) {
    return std::any_of(sheet.texts.begin(), sheet.texts.end(),
                       [&](const SvgText& t) { return t.text == text; });
}
