#include "plan/SheetParts.h"

#include "model/Units.h"
#include "plan/Sheet.h"
#include "plan/TextWrap.h"

#include <QFontMetricsF>
#include <QStringList>

#include <algorithm>
#include <limits>
#include <map>

namespace {

// Sizes on the page, in millimetres.
constexpr double titleHeight = 6;
constexpr double lineHeight = 2.8;
constexpr double legendTextHeight = 2.4;
constexpr double shrinkStep = 0.9;
constexpr double rowSpacing = 1.5; // of the text's height
constexpr double columnGap = 4;
constexpr int mostColumns = 3;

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

QString pageTitle(PlanPage page) {
    switch (page) {
    case PlanPage::Clean:
        return QStringLiteral("Clean plan");
    case PlanPage::Lanes:
        return QStringLiteral("Lanes");
    case PlanPage::Breakouts:
        return QStringLiteral("Breakouts");
    case PlanPage::Table:
    case PlanPage::Labelled:
        break;
    }
    return QStringLiteral("Labelled plan");
}

// One line of the legend: the bunkers of one code (of one model where it has none).
struct LegendRow {
    QString caption; // "SD · Small dorito"
    QColor swatch;
    bool missing = false;
    std::vector<std::size_t> numbers; // ascending
};

QString captionOf(const SheetModel& model) {
    const Footprint* f = model.footprint;
    if (!f)
        return modelName(model.mesh) + QStringLiteral(" (missing)");
    if (f->code.empty())
        return modelName(model.mesh);
    QString family = QString::fromStdString(f->family);
    if (family.isEmpty())
        family = modelName(model.mesh);
    else
        family[0] = family[0].toUpper();
    return QString::fromStdString(f->code) + QStringLiteral(" \u00B7 ") + family;
}

// Rows in the order of their first number.
std::vector<LegendRow> legendRows(const SheetContext& sheet) {
    std::vector<LegendRow> rows;
    std::map<QString, std::size_t> rowOf; // by code, or by model without one
    for (const SheetModel& model : sheet.models) {
        const bool coded = model.footprint && !model.footprint->code.empty();
        const QString key = coded ? QString::fromStdString(model.footprint->code)
                                  : QStringLiteral("\n") + QString::fromStdString(model.mesh);
        auto [at, added] = rowOf.emplace(key, rows.size());
        if (added)
            rows.push_back({captionOf(model),
                            model.footprint ? model.footprint->colour : sheetColours::paper,
                            !model.footprint,
                            {}});
        for (std::size_t index : model.bunkers)
            rows[at->second].numbers.push_back(sheet.numbers[index]);
    }
    for (LegendRow& row : rows)
        std::sort(row.numbers.begin(), row.numbers.end());
    std::sort(rows.begin(), rows.end(), [](const LegendRow& a, const LegendRow& b) {
        return a.numbers.front() < b.numbers.front();
    });
    return rows;
}

// "1-3, 7, 9-12": numbers as runs, each a piece a line may break after.
QStringList numberRuns(const std::vector<std::size_t>& numbers) {
    QStringList runs;
    for (std::size_t i = 0; i < numbers.size();) {
        std::size_t j = i;
        while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1)
            ++j;
        runs << (i == j ? QString::number(numbers[i])
                        : QStringLiteral("%1-%2").arg(numbers[i]).arg(numbers[j]));
        i = j + 1;
    }
    return runs;
}

double swatchWidth(const SheetContext& sheet, double textHeight) {
    return sheet.mm(textHeight * 1.7);
}

// Said in the legend in place of numbers that do not fit it at six points.
const QString numbersInTable = QStringLiteral("Numbers: the setup table lists every bunker.");

// How the legend stands at one text height in so many columns, with or
// without the numbers.
struct LegendFit {
    double textHeight = legendTextHeight;
    int columns = 1;
    bool numbers = true;
    double columnWidth = 0, captionWidth = 0, countWidth = 0;
    std::vector<QStringList> numberLines; // per row
    std::vector<int> columnOf;            // per row
    int linesInTallest = 0;
};

LegendFit fitLegend(const SheetContext& sheet, const std::vector<LegendRow>& rows, double width,
                    double height, int columns, bool numbers) {
    LegendFit fit;
    fit.textHeight = height;
    fit.columns = columns;
    fit.numbers = numbers;
    const QFontMetricsF metrics(sheet.font(height));
    const QFontMetricsF bold(sheet.font(height, true));
    fit.columnWidth = (width - (columns - 1) * sheet.mm(columnGap)) / columns;
    fit.captionWidth = bold.horizontalAdvance(QStringLiteral("Total"));
    for (const LegendRow& row : rows)
        fit.captionWidth = std::max(fit.captionWidth, metrics.horizontalAdvance(row.caption));
    fit.countWidth = bold.horizontalAdvance(QStringLiteral("Count"));
    const double numbersWidth = fit.columnWidth - swatchWidth(sheet, height) - fit.captionWidth -
                                fit.countWidth - 3 * sheet.mm(height);
    std::vector<int> lines;
    int total = 0;
    for (const LegendRow& row : rows) {
        fit.numberLines.push_back(numbers ? wrappedLines(metrics, numberRuns(row.numbers),
                                                         QStringLiteral(","), numbersWidth)
                                          : QStringList());
        lines.push_back(std::max<int>(1, static_cast<int>(fit.numberLines.back().size())));
        total += lines.back();
    }
    // The total's line closes the last column; rows are never split between columns.
    const int perColumn = (total + 1 + columns - 1) / columns;
    int column = 0, used = 0;
    for (int rowLines : lines) {
        if (used > 0 && used + rowLines > perColumn && column + 1 < columns) {
            fit.linesInTallest = std::max(fit.linesInTallest, used);
            ++column;
            used = 0;
        }
        fit.columnOf.push_back(column);
        used += rowLines;
    }
    fit.linesInTallest = std::max(fit.linesInTallest, used + 1);
    if (numbersWidth < bold.horizontalAdvance(QStringLiteral("0000-0000,")) && numbers)
        fit.linesInTallest = std::numeric_limits<int>::max() / 2;
    return fit;
}

// The legend that fits the area: with the numbers where the page names the
// bunkers and they fit at six points, then the largest text, then the fewest
// columns. Past that the codes and counts stand at six points in the most columns.
LegendFit bestFit(const SheetContext& sheet, const std::vector<LegendRow>& rows, const QRectF& area,
                  double top) {
    std::vector<double> heights;
    for (double height = legendTextHeight; height > sixPointsMm; height *= shrinkStep)
        heights.push_back(height);
    heights.push_back(sixPointsMm);
    const bool named = sheet.namesBunkers();
    LegendFit fit;
    for (const bool numbers : {named, false})
        for (const double height : heights)
            for (int columns = 1; columns <= mostColumns; ++columns) {
                fit = fitLegend(sheet, rows, area.width(), height, columns, numbers);
                const int note = named && !numbers ? 1 : 0;
                const double bottom =
                    top + (fit.linesInTallest + 1 + note) * sheet.mm(height * rowSpacing);
                if (bottom <= area.bottom())
                    return fit;
            }
    return fit;
}

} // namespace

void drawHeading(const SheetContext& sheet, const QRectF& area) {
    QPainter& p = sheet.painter;
    const FieldDimensions& d = sheet.layout.dimensions;
    const QString title = QString::fromStdString(sheetTitle(sheet.options));
    p.setPen(sheetColours::ink);
    p.setFont(sheet.font(titleHeight, true));
    sheet.text(area.topLeft(), title, Qt::AlignLeft | Qt::AlignTop);
    sheet.text(area.topRight(), pageTitle(sheet.page), Qt::AlignRight | Qt::AlignTop);
    p.setFont(sheet.font(lineHeight));
    const QString details =
        QStringLiteral("%1    field %2 x %3 %4, grid %5 x %6, lines every %7 %4    kit: %8")
            .arg(QString::fromStdString(sheet.options.layoutName))
            .arg(d.fieldLength)
            .arg(d.fieldWidth)
            .arg(sheet.unit.label)
            .arg(d.gridLength)
            .arg(d.gridWidth)
            .arg(gridStepOf(d))
            .arg(kitsLine(sheet));
    sheet.text(area.bottomLeft(), details, Qt::AlignLeft | Qt::AlignBottom);
}

// By code with its count and, on a page that names the bunkers, their numbers,
// wrapped onto as many lines as they need; the text shrinks, and the rows move
// into columns, until the whole legend fits its area. Its text is never under
// six points: numbers that do not fit so are left to the setup table.
void drawLegend(const SheetContext& sheet, const QRectF& area) {
    QPainter& p = sheet.painter;
    p.setPen(sheetColours::ink);
    p.setFont(sheet.font(lineHeight, true));
    sheet.text(area.topLeft(), QStringLiteral("Bunkers"), Qt::AlignLeft | Qt::AlignTop);
    const double top = area.top() + sheet.mm(lineHeight * 1.8);
    const std::vector<LegendRow> rows = legendRows(sheet);
    const LegendFit fit = bestFit(sheet, rows, area, top);
    const double row = sheet.mm(fit.textHeight * rowSpacing);
    const double swatch = swatchWidth(sheet, fit.textHeight);
    const double space = sheet.mm(fit.textHeight);
    auto columnLeft = [&](int column) {
        return area.left() + column * (fit.columnWidth + sheet.mm(columnGap));
    };
    const QFont plain = sheet.font(fit.textHeight), bold = sheet.font(fit.textHeight, true);
    const auto align = Qt::AlignLeft | Qt::AlignTop;
    // The columns' headings, then each row where its column has room.
    p.setFont(bold);
    for (int c = 0; c < fit.columns; ++c) {
        const double left = columnLeft(c) + swatch + space;
        sheet.text(QPointF(left, top), QStringLiteral("Code"), align);
        sheet.text(QPointF(left + fit.captionWidth + space + fit.countWidth, top),
                   QStringLiteral("Count"), Qt::AlignRight | Qt::AlignTop);
        if (fit.numbers)
            sheet.text(QPointF(left + fit.captionWidth + 2 * space + fit.countWidth, top),
                       QStringLiteral("Numbers"), align);
    }
    std::vector<double> y(static_cast<std::size_t>(fit.columns), top + row);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int c = fit.columnOf[r];
        double& at = y[static_cast<std::size_t>(c)];
        const double left = columnLeft(c);
        p.setPen(sheetColours::ink);
        p.setBrush(rows[r].swatch);
        p.drawRect(QRectF(left, at + row * 0.1, swatch, row * 0.7));
        const double captionLeft = left + swatch + space;
        const double countRight = captionLeft + fit.captionWidth + space + fit.countWidth;
        p.setFont(plain);
        p.setPen(rows[r].missing ? sheetColours::missing : sheetColours::ink);
        sheet.text(QPointF(captionLeft, at), rows[r].caption, align);
        sheet.text(QPointF(countRight, at), QString::number(rows[r].numbers.size()),
                   Qt::AlignRight | Qt::AlignTop);
        p.setPen(sheetColours::ink);
        double line = at;
        for (const QString& numbers : fit.numberLines[r]) {
            sheet.text(QPointF(countRight + space, line), numbers, align);
            line += row;
        }
        at = std::max(at + row, line);
    }
    p.setFont(bold);
    const double last = y.back();
    const double captionLeft = columnLeft(fit.columns - 1) + swatch + space;
    sheet.text(QPointF(captionLeft, last), QStringLiteral("Total"), align);
    sheet.text(QPointF(captionLeft + fit.captionWidth + space + fit.countWidth, last),
               QString::number(sheet.layout.bunkers().size()), Qt::AlignRight | Qt::AlignTop);
    if (sheet.namesBunkers() && !fit.numbers) {
        // Under every column, the total's line included.
        double noteTop = last + row;
        for (double bottom : y)
            noteTop = std::max(noteTop, bottom);
        p.setFont(plain);
        sheet.text(QPointF(area.left(), noteTop), numbersInTable, align);
    }
}
