#include "plan/SheetParts.h"

#include "model/FieldCoordinates.h"
#include "model/FieldSpace.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Sizes on the page, in millimetres.
constexpr double titleHeight = 6;
constexpr double lineHeight = 2.8;
constexpr double tableTextHeight = 2.4;
constexpr double rowHeight = 3.6;
constexpr double distanceColumnWidth = 34;

QString modelName(const std::string& mesh) {
    QString name = QString::fromStdString(mesh);
    if (name.endsWith(QStringLiteral(".mesh")))
        name.chop(5);
    return name;
}

QString kitsLine(const SheetContext& sheet) {
    QStringList kits;
    for (const SheetModel& model : sheet.models)
        if (model.footprint) {
            QString kit = QString::fromStdString(model.footprint->kitName);
            if (!model.footprint->kitAuthor.empty())
                kit += QStringLiteral(" by ") + QString::fromStdString(model.footprint->kitAuthor);
            if (!kits.contains(kit))
                kits << kit;
        }
    return kits.isEmpty() ? QStringLiteral("none") : kits.join(QStringLiteral(", "));
}

// "1-3, 7, 9-12": a model's bunker numbers as runs.
QString numberRuns(const SheetContext& sheet, const std::vector<std::size_t>& bunkers) {
    std::vector<std::size_t> numbers;
    for (std::size_t index : bunkers)
        numbers.push_back(sheet.numbers[index]);
    std::sort(numbers.begin(), numbers.end());
    QStringList runs;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        runs << (i == j ? QString::number(numbers[i])
                        : QStringLiteral("%1-%2").arg(numbers[i]).arg(numbers[j]));
        i = j + 1;
    }
    return runs.join(QStringLiteral(", "));
}

// Returns the height it used.
double drawLegend(const SheetContext& sheet, const QRectF& area) {
    QPainter& p = sheet.painter;
    const double row = sheet.mm(rowHeight);
    const double countRight = area.left() + area.width() * 0.55;
    double y = area.top();
    p.setPen(sheetColours::ink);
    p.setFont(sheet.font(lineHeight, true));
    sheet.text(QPointF(area.left(), y), QStringLiteral("Bunkers"), Qt::AlignLeft | Qt::AlignTop);
    y += row * 1.3;
    p.setFont(sheet.font(tableTextHeight, true));
    sheet.text(QPointF(area.left() + sheet.mm(6), y), QStringLiteral("Model"),
               Qt::AlignLeft | Qt::AlignTop);
    sheet.text(QPointF(countRight, y), QStringLiteral("Count"), Qt::AlignRight | Qt::AlignTop);
    sheet.text(QPointF(countRight + sheet.mm(3), y), QStringLiteral("Numbers"),
               Qt::AlignLeft | Qt::AlignTop);
    y += row;
    p.setFont(sheet.font(tableTextHeight));
    const QFontMetricsF metrics(p.font());
    for (const SheetModel& model : sheet.models) {
        const QRectF swatch(area.left(), y + sheet.mm(0.3), sheet.mm(4), row - sheet.mm(1));
        p.setPen(sheetColours::ink);
        p.setBrush(model.footprint ? model.footprint->colour : sheetColours::paper);
        p.drawRect(swatch);
        p.setPen(model.footprint ? sheetColours::ink : sheetColours::missing);
        const QString name =
            modelName(model.mesh) + (model.footprint ? QString() : QStringLiteral(" (missing)"));
        sheet.text(QPointF(area.left() + sheet.mm(6), y), name, Qt::AlignLeft | Qt::AlignTop);
        sheet.text(QPointF(countRight, y), QString::number(model.bunkers.size()),
                   Qt::AlignRight | Qt::AlignTop);
        sheet.text(QPointF(countRight + sheet.mm(3), y),
                   metrics.elidedText(numberRuns(sheet, model.bunkers), Qt::ElideRight,
                                      area.right() - countRight - sheet.mm(3)),
                   Qt::AlignLeft | Qt::AlignTop);
        y += row;
    }
    p.setPen(sheetColours::ink);
    p.setFont(sheet.font(tableTextHeight, true));
    sheet.text(QPointF(area.left() + sheet.mm(6), y), QStringLiteral("Total"),
               Qt::AlignLeft | Qt::AlignTop);
    sheet.text(QPointF(countRight, y), QString::number(sheet.layout.bunkers().size()),
               Qt::AlignRight | Qt::AlignTop);
    return y + row * 2 - area.top();
}

// The half with more bunkers (the left one on a tie), and the bunkers on the 50.
std::vector<std::size_t> bunkersOfOneHalf(const Layout& layout, bool& leftHalf) {
    const std::vector<Bunker>& bunkers = layout.bunkers();
    int balance = 0;
    for (const Bunker& b : bunkers)
        if (std::abs(b.position.x - fieldSpace::centreX) > fieldSpace::halfwayBand)
            balance += b.position.x < fieldSpace::centreX ? 1 : -1;
    leftHalf = balance >= 0;
    std::vector<std::size_t> chosen;
    for (std::size_t i = 0; i < bunkers.size(); ++i) {
        const float offset = bunkers[i].position.x - fieldSpace::centreX;
        if (std::abs(offset) <= fieldSpace::halfwayBand || (offset < 0) == leftHalf)
            chosen.push_back(i);
    }
    return chosen;
}

void drawDistances(const SheetContext& sheet, const QRectF& area) {
    QPainter& p = sheet.painter;
    bool leftHalf = true;
    const std::vector<std::size_t> rows = bunkersOfOneHalf(sheet.layout, leftHalf);
    const double row = sheet.mm(rowHeight);
    p.setPen(sheetColours::ink);
    p.setFont(sheet.font(lineHeight, true));
    sheet.text(
        area.topLeft(),
        QStringLiteral("Distances, %1 half (%2)")
            .arg(leftHalf ? QStringLiteral("left") : QStringLiteral("right"), sheet.unit.label),
        Qt::AlignLeft | Qt::AlignTop);
    const double top = area.top() + row * 1.3;
    const double columnWidth = sheet.mm(distanceColumnWidth);
    const int columns = std::max(1, static_cast<int>(area.width() / columnWidth));
    const int perColumn = std::max(0, static_cast<int>((area.bottom() - top) / row) - 1);
    const std::size_t room =
        static_cast<std::size_t>(columns) * static_cast<std::size_t>(perColumn);
    // Rows that do not fit are counted in the last one.
    const std::size_t shown = rows.size() > room ? (room > 0 ? room - 1 : 0) : rows.size();
    const FieldDimensions& d = sheet.layout.dimensions;
    const int columnsUsed =
        perColumn > 0
            ? std::min(columns, static_cast<int>((rows.size() + perColumn - 1) / perColumn))
            : 0;
    for (int c = 0; c < columnsUsed; ++c) {
        const double x = area.left() + c * columnWidth;
        p.setFont(sheet.font(tableTextHeight, true));
        sheet.text(QPointF(x, top), QStringLiteral("No."), Qt::AlignLeft | Qt::AlignTop);
        sheet.text(QPointF(x + sheet.mm(18), top), QStringLiteral("50"),
                   Qt::AlignRight | Qt::AlignTop);
        sheet.text(QPointF(x + sheet.mm(30), top), QStringLiteral("side"),
                   Qt::AlignRight | Qt::AlignTop);
    }
    p.setFont(sheet.font(tableTextHeight));
    for (std::size_t k = 0; k < shown; ++k) {
        const Bunker& b = sheet.layout.bunkers()[rows[k]];
        const double x = area.left() + static_cast<double>(k / perColumn) * columnWidth;
        const double y = top + row * static_cast<double>(k % perColumn + 1);
        const FieldPoint at = fieldPointOf(b.position, d);
        const double from50 = std::abs(at.along);
        const double fromSide = d.fieldWidth / 2.0 - std::abs(at.across);
        sheet.text(QPointF(x, y), sheet.number(rows[k]), Qt::AlignLeft | Qt::AlignTop);
        sheet.text(QPointF(x + sheet.mm(18), y), QString::number(from50, 'f', 1),
                   Qt::AlignRight | Qt::AlignTop);
        sheet.text(QPointF(x + sheet.mm(30), y), QString::number(fromSide, 'f', 1),
                   Qt::AlignRight | Qt::AlignTop);
    }
    if (shown < rows.size() && perColumn > 0) {
        const double x = area.left() + static_cast<double>(shown / perColumn) * columnWidth;
        const double y = top + row * static_cast<double>(shown % perColumn + 1);
        sheet.text(QPointF(x, y), QStringLiteral("... %1 more").arg(rows.size() - shown),
                   Qt::AlignLeft | Qt::AlignTop);
    }
}

} // namespace

void drawHeading(const SheetContext& sheet, const QRectF& area) {
    QPainter& p = sheet.painter;
    const FieldDimensions& d = sheet.layout.dimensions;
    QString title = QString::fromStdString(sheet.options.title);
    if (title.isEmpty()) {
        title = QString::fromStdString(sheet.options.layoutName);
        if (title.endsWith(QStringLiteral(".field")))
            title.chop(6);
    }
    p.setPen(sheetColours::ink);
    p.setFont(sheet.font(titleHeight, true));
    sheet.text(area.topLeft(), title, Qt::AlignLeft | Qt::AlignTop);
    p.setFont(sheet.font(lineHeight));
    const QString details = QStringLiteral("%1    field %2 x %3 %4, grid %5 x %6    kit: %7")
                                .arg(QString::fromStdString(sheet.options.layoutName))
                                .arg(d.fieldLength)
                                .arg(d.fieldWidth)
                                .arg(sheet.unit.label)
                                .arg(d.gridLength)
                                .arg(d.gridWidth)
                                .arg(kitsLine(sheet));
    sheet.text(area.bottomLeft(), details, Qt::AlignLeft | Qt::AlignBottom);
}

void drawTables(const SheetContext& sheet, const QRectF& area) {
    const double used = drawLegend(sheet, area);
    drawDistances(sheet, area.adjusted(0, used, 0, 0));
}
