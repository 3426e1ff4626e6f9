/*
 * Draws a titled list with bold names on the left and wrapped text in a column beside them. Text
 * heights are tried from the largest down, and the lines wrapped in the last try are the ones
 * drawn.
 */
#include "plan/SideList.h"

#include "plan/TextWrap.h"

#include <QFontMetricsF>

#include <algorithm>

namespace {

// Sizes on the page, in millimetres.
constexpr double titleHeight = 2.8;
constexpr double listTextHeight = 2.4;
constexpr double lineSpacing = 1.4; // of the text's height
constexpr double nameColumn = 7;

} // namespace

void drawSideList(const SheetContext& sheet, const QRectF& area, const QString& title,
                  const std::vector<SideListRow>& rows, const QString& none) {
    QPainter& p = sheet.painter;
    p.setPen(sheetColours::ink);
    p.setFont(sheet.font(titleHeight, true));
    sheet.text(area.topLeft(), title, Qt::AlignLeft | Qt::AlignTop);
    double y = area.top() + sheet.mm(titleHeight * 1.8);
    if (rows.empty()) {
        p.setFont(sheet.font(listTextHeight));
        sheet.text(QPointF(area.left(), y), none, Qt::AlignLeft | Qt::AlignTop);
        return;
    }
    double height = listTextHeight;
    std::vector<QStringList> lines;
    const double textLeft = area.left() + sheet.mm(nameColumn);
    // Wrapping is redone at each height because the words' widths change with the font: 2.4 mm,
    // then 2.16, then 1.944. Below 0.5 mm the loop ends whether or not the list fits, so it ends
    // for any area.
    for (;; height *= 0.9) {
        p.setFont(sheet.font(height));
        const QFontMetricsF metrics(p.font());
        lines.clear();
        std::size_t count = 0;
        for (const SideListRow& row : rows) {
            lines.push_back(wrappedLines(metrics,
                                         row.text.split(QLatin1Char(' '), Qt::SkipEmptyParts),
                                         QString(), area.right() - textLeft));
            // A row without text still takes one line for its name; the drawing loop below steps
            // down by the same rule, and the two must agree.
            count += std::max<qsizetype>(1, lines.back().size());
        }
        if (y + count * sheet.mm(height * lineSpacing) <= area.bottom() || height < 0.5)
            break;
    }
    const double line = sheet.mm(height * lineSpacing);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        p.setFont(sheet.font(height, true));
        sheet.text(QPointF(area.left(), y), rows[i].name, Qt::AlignLeft | Qt::AlignTop);
        p.setFont(sheet.font(height));
        for (const QString& text : lines[i]) {
            sheet.text(QPointF(textLeft, y), text, Qt::AlignLeft | Qt::AlignTop);
            y += line;
        }
        if (lines[i].isEmpty())
            y += line;
    }
}
