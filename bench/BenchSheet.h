#pragma once

// A published sheet's picture of 6000 x 4000 pixels (turf, a grid, shapes),
// written once per format into a folder kept for the run: what the underlay
// benchmarks read.

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <string>

inline const QString& largeSheetFile(const char* format) {
    static QTemporaryDir folder;
    static std::map<std::string, QString> files;
    QString& path = files[format];
    if (path.isEmpty()) {
        QImage image(6000, 4000, QImage::Format_RGB32);
        image.fill(QColor(79, 138, 58));
        QPainter painter(&image);
        painter.setPen(QPen(Qt::white, 6));
        for (int x = 0; x <= 6000; x += 200)
            painter.drawLine(x, 0, x, 4000);
        for (int y = 0; y <= 4000; y += 200)
            painter.drawLine(0, y, 6000, y);
        painter.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < 400; ++i) {
            painter.setBrush(QColor::fromHsv((i * 37) % 360, 200, 230));
            painter.drawEllipse(QPointF((i * 977) % 6000, (i * 613) % 4000), 40 + i % 50, 30);
        }
        painter.end();
        path = folder.filePath(QStringLiteral("sheet.") + QString::fromLatin1(format));
        image.save(path, format, 90);
    }
    return path;
}
