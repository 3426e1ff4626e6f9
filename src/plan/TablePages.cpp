/*
 * Plans and draws the setup table, a list of bunkers followed by counts per code, over one or more
 * pages. tableLayoutFor works in millimetres without a painter: it splits the lines into pages,
 * measures the columns and finds how far the text must shrink. drawTablePage then draws one of
 * those pages, turning millimetres into the device's pixels. It needs the layout made from the
 * same table, since the page's ranges index that table's rows and counts. Both take their cell
 * texts from the same helpers, so what is measured is what is drawn.
 */
#include "plan/TablePages.h"

#include "model/FieldCoordinates.h"
#include "model/Units.h"
#include "plan/SheetParts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

// Sizes on the page, in millimetres.
constexpr double margin = 10;
constexpr double titleHeight = 6;
constexpr double lineHeight = 2.8;
constexpr double headingHeight = 14; // the title and the line under it
constexpr double gap = 4;
constexpr double rowHeight = 4.2;
constexpr double textHeight = 2.6;
constexpr double columnGap = 3;
// Text is made smaller to fit a narrow page's width, down to this share.
constexpr double leastTextShare = 0.6;

const QColor ink(20, 20, 20);
const QColor shortfall(200, 0, 0);
const QColor rule(170, 170, 170);
const QColor paperColour(255, 255, 255);

using Cells = std::vector<QString>;

// Heads, alignments and the cells from cellsOf are matched by position: a column added or moved
// here must change in all three.
const Cells rowHeads{"No.",           "Code",        "Model",
                     "Label",         "From the 50", "From the sideline",
                     "From the grid", "Heading"};
// Right-aligned columns: the numbers.
const std::vector<bool> rowRightAligned{true, false, false, false, true, false, false, true};

QFont fontOf(double pixels, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // Pixel sizes are whole and must be above zero. 2.6 mm at 96 dots per inch is 9.83 px and
    // becomes 10; a tiny height is held at 1.
    f.setPixelSize(std::max(1, qRound(pixels)));
    f.setBold(bold);
    return f;
}

// A painter with its resolution, so that the helpers can give sizes in millimetres. It holds a
// reference, so the painter must outlive it.
struct Paper {
    QPainter& painter;
    double pxPerMm;
    double mm(double length) const { return length * pxPerMm; }
    QFont font(double heightMm, bool bold = false) const { return fontOf(mm(heightMm), bold); }
};

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

// Used for measuring as well as for drawing, so a change of wording here also changes the column
// widths.
Cells cellsOf(const SetupRow& row, const FieldDimensions& d) {
    return {QString::number(row.number),
            text(row.code),
            text(row.model),
            text(row.label),
            text(lengthText(row.fromFifty, d)),
            text(lengthText(row.fromSideline, d) + ", " + row.sideline),
            text(row.gridOffset),
            text(degreesText(row.heading))};
}

Cells countHeads(bool withInventory) {
    if (withInventory)
        return {"Code", "Needed", "Held", "Short"};
    return {"Code", "Needed"};
}

// A count's line; past the last count, their total.
Cells countCells(const SetupTable& table, std::size_t line, bool withInventory) {
    if (line == table.counts.size()) {
        std::size_t need = 0;
        for (const CodeCount& count : table.counts)
            need += count.need;
        // Two cells even with an inventory: drawCells stops at the last cell, which leaves the
        // Held and Short columns blank on this line.
        return {QStringLiteral("Total"), QString::number(need)};
    }
    const CodeCount& count = table.counts[line];
    Cells cells{count.byModel ? QStringLiteral("%1 (no code)").arg(text(count.code))
                              : text(count.code),
                QString::number(count.need)};
    if (withInventory) {
        // A count without a held number is shown as 0 held.
        cells.push_back(QString::number(count.have.value_or(0)));
        cells.push_back(count.shortBy() > 0 ? QStringLiteral("short %1").arg(count.shortBy())
                                            : QString());
    }
    return cells;
}

// Text is measured at this resolution, fine enough that widths scale to any other.
constexpr double measuringPxPerMm = 300 / 25.4;
// Room for text that hints a little wider at a coarser resolution.
constexpr double widthSlack = 1.03;

// The widest of each column's cells, in millimetres; heads in bold, and the
// cells too where `boldCells`.
std::vector<double> widestMm(const Cells& heads, const std::vector<Cells>& cells, bool boldCells) {
    // The font is measured at one fixed resolution, where 2.6 mm is 30.7 px and rounds to 31, so
    // the columns do not depend on the device that is drawn on later.
    const QFontMetricsF plain(fontOf(textHeight * measuringPxPerMm, false));
    const QFontMetricsF bold(fontOf(textHeight * measuringPxPerMm, true));
    std::vector<double> widths;
    for (const QString& head : heads)
        widths.push_back(bold.horizontalAdvance(head));
    // A line may have fewer cells than there are heads, as the total's does, so both lengths bound
    // the loop.
    for (const Cells& line : cells)
        for (std::size_t c = 0; c < line.size() && c < widths.size(); ++c)
            widths[c] = std::max(widths[c], (boldCells ? bold : plain).horizontalAdvance(line[c]));
    // Back to millimetres with the slack added: 310 px measured gives 310 * 1.03 / 11.81, about 27
    // mm.
    for (double& width : widths)
        width = width * widthSlack / measuringPxPerMm;
    return widths;
}

double totalMm(const std::vector<double>& widths) {
    // Gaps stand between columns only: eight columns have seven, 21 mm in all. The list must not
    // be empty, or size() - 1 would wrap round; the heads ensure that by giving one width each.
    double total = columnGap * static_cast<double>(widths.size() - 1);
    for (double w : widths)
        total += w;
    return total;
}

// Draws cells in columns from `left`; their widths (pixels) and alignment as
// given, the gaps between them at the text's share of its size.
void drawCells(const Paper& paper, const Cells& cells, double left, double top,
               const std::vector<double>& widths, const std::vector<bool>& right, double share) {
    double x = left;
    for (std::size_t c = 0; c < cells.size() && c < widths.size(); ++c) {
        const QRectF box(x, top, widths[c], paper.mm(rowHeight));
        const Qt::Alignment align =
            (c < right.size() && right[c] ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        paper.painter.drawText(box, align | Qt::TextSingleLine, cells[c]);
        x += widths[c] + paper.mm(columnGap * share);
    }
}

QString sidelinesText(const SidelineNames& names) {
    return QStringLiteral("sidelines: %1 at the top of the plan, %2 at the bottom")
        .arg(text(names.minusZ), text(names.plusZ));
}

// How "From the grid" reads, in the plan's words: numbers count from the +z
// sideline, the bottom of the plan, and letters from the -x end, its left.
QString gridConventionText(const SidelineNames& names) {
    return QStringLiteral("Each grid line is named for the cell it begins, from line 1 (bottom "
                          "sideline, %1) and A (left end); \"past\" is away from 1 or A, "
                          "\"short of\" towards it.")
        .arg(text(names.plusZ));
}

// The heading's last line at its usual size, smaller where the page is too
// narrow for it, never under six points.
QFont conventionFont(const Paper& paper, const QString& words, double width) {
    // fontOf sets the size in pixels, which is why pixelSize() can be scaled below.
    const QFont font = paper.font(lineHeight);
    const double wide = QFontMetricsF(font).horizontalAdvance(words);
    if (wide <= width)
        return font;
    // Whole pixels: down to fit, up to six points.
    const double fits = std::floor(font.pixelSize() * width / wide);
    // Six points at 300 dots per inch are 25 px; taking off 1e-6 keeps a rounding error just above
    // 25 from being raised to 26. Where this limit wins, the words may still be wider than the
    // page.
    return fontOf(std::max(fits, std::ceil(paper.mm(sixPointsMm) - 1e-6)), false);
}

void drawHeading(const Paper& paper, const QRectF& area, const Layout& layout,
                 const PlanOptions& options, const SetupTable& table, std::size_t index,
                 std::size_t pageCount) {
    QPainter& p = paper.painter;
    p.setPen(ink);
    p.setFont(paper.font(titleHeight, true));
    p.drawText(area, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Setup table"));
    p.setFont(paper.font(lineHeight));
    p.drawText(area, Qt::AlignRight | Qt::AlignTop,
               QStringLiteral("page %1 of %2").arg(index + 1).arg(pageCount));
    // The title falls back to the layout's name, never to an empty string while a name is given.
    const std::string name = options.title.empty() ? options.layoutName : options.title;
    const FieldUnit* unit = fieldUnitOf(layout.dimensions.unitScale);
    const QString details =
        QStringLiteral("%1    lengths in %2    %3")
            .arg(text(name), QString::fromLatin1(unit ? unit->abbreviation : "units"),
                 sidelinesText(table.sidelines));
    const QString convention = gridConventionText(table.sidelines);
    const QFont conventionIn = conventionFont(paper, convention, area.width());
    // The convention's height is needed before the details are drawn, as they stand just above it.
    // The painter's font changes only after that, so the details keep the usual size.
    const double conventionLine = QFontMetricsF(conventionIn).height();
    p.drawText(area.adjusted(0, 0, 0, -conventionLine), Qt::AlignLeft | Qt::AlignBottom, details);
    p.setFont(conventionIn);
    p.drawText(area, Qt::AlignLeft | Qt::AlignBottom, convention);
}

} // namespace

// Needs no paint device, so the number of pages is known before any page is drawn.
TableLayout tableLayoutFor(const SetupTable& table, const FieldDimensions& dimensions,
                           const QSizeF& paperMm) {
    TableLayout layout;
    const double body = paperMm.height() - 2 * margin - headingHeight - gap;
    // On paper 210 mm high the body is 210 - 20 - 14 - 4 = 172 mm, which holds 40 lines of 4.2 mm.
    // Paper too short for the heading gives 0, since a negative number must not be converted to an
    // unsigned one.
    const auto lines = static_cast<std::size_t>(std::max(0.0, std::floor(body / rowHeight)));
    // One line more than the counts, for the total; no counts, no total.
    const std::size_t countLines = table.counts.empty() ? 0 : table.counts.size() + 1;
    layout.pages = paginateTable(table.rows.size(), countLines, lines);

    std::vector<Cells> rows;
    for (const SetupRow& row : table.rows)
        rows.push_back(cellsOf(row, dimensions));
    layout.rowColumnsMm = widestMm(rowHeads, rows, false);
    std::vector<Cells> counts;
    for (std::size_t line = 0; line < countLines; ++line)
        counts.push_back(countCells(table, line, table.withInventory));
    // Counts are written bold where short.
    layout.countColumnsMm = widestMm(countHeads(table.withInventory), counts, true);
    const double width = paperMm.width() - 2 * margin;
    // The wider of the two tables sets one share for both, so their text has the same size.
    const double widest = std::max(totalMm(layout.rowColumnsMm), totalMm(layout.countColumnsMm));
    // With 190 mm available and 237.5 mm needed the share is 0.8. Below 0.6 it is held there, and
    // the table may then run past the margin. The height of the rows does not shrink, so the
    // pagination above stays valid.
    if (widest > width)
        layout.textShare = std::max(leastTextShare, width / widest);
    return layout;
}

void drawTablePage(QPainter& painter, const QRectF& page, const Layout& layout,
                   const PlanOptions& options, const SetupTable& table,
                   const TableLayout& tableLayout, std::size_t index) {
    // The horizontal resolution serves both directions.
    const Paper paper{painter, painter.device()->logicalDpiX() / 25.4};
    painter.fillRect(page, paperColour);
    const QRectF inner =
        page.adjusted(paper.mm(margin), paper.mm(margin), -paper.mm(margin), -paper.mm(margin));
    drawHeading(paper, QRectF(inner.topLeft(), QSizeF(inner.width(), paper.mm(headingHeight))),
                layout, options, table, index, tableLayout.pages.size());
    // The index is not checked here: it must be below the number of pages in the layout.
    const TablePage& at = tableLayout.pages[index];
    double y = inner.top() + paper.mm(headingHeight + gap);
    const double row = paper.mm(rowHeight);
    // Returns before the counts too, so a table without rows shows its heading and this line
    // alone.
    if (table.rows.empty()) {
        painter.setFont(paper.font(textHeight, true));
        painter.drawText(QRectF(inner.left(), y, inner.width(), row), Qt::AlignLeft,
                         QStringLiteral("No bunkers"));
        return;
    }
    const double share = tableLayout.textShare;
    const QFont plain = paper.font(textHeight * share), bold = paper.font(textHeight * share, true);
    // Column widths are kept in millimetres at full text size; here they shrink by the text's
    // share and become pixels, 20 mm at 0.8 being 16 mm on the page.
    const auto onPage = [&](const std::vector<double>& widthsMm) {
        std::vector<double> widths;
        for (double w : widthsMm)
            widths.push_back(paper.mm(w * share));
        return widths;
    };

    if (at.rows > 0) {
        const std::vector<double> widths = onPage(tableLayout.rowColumnsMm);
        painter.setFont(bold);
        drawCells(paper, rowHeads, inner.left(), y, widths, rowRightAligned, share);
        // The rule ends with the last column, or at the margin where the least share leaves the
        // table wider than the page.
        const double right = std::min(
            inner.right(), inner.left() + paper.mm(totalMm(tableLayout.rowColumnsMm) * share));
        painter.setPen(rule);
        painter.drawLine(QPointF(inner.left(), y + row), QPointF(right, y + row));
        painter.setPen(ink);
        y += row;
        painter.setFont(plain);
        for (std::size_t r = at.firstRow; r < at.firstRow + at.rows; ++r, y += row)
            drawCells(paper, cellsOf(table.rows[r], layout.dimensions), inner.left(), y, widths,
                      rowRightAligned, share);
        // The gap is in row heights, and sets the counts apart when they share the page with the
        // rows.
        y += row * gapLines;
    }
    if (at.counts == 0)
        return;
    const std::vector<double> widths = onPage(tableLayout.countColumnsMm);
    // Code and Short are left-aligned, the two numbers between them right-aligned. Without an
    // inventory the last two entries go unused.
    const std::vector<bool> countRight{false, true, true, false};
    painter.setFont(bold);
    // A page whose first count is not the table's first continues a list begun on an earlier page.
    painter.drawText(QRectF(inner.left(), y, inner.width(), row), Qt::AlignLeft | Qt::AlignVCenter,
                     at.firstCount == 0 ? QStringLiteral("Counts by code")
                                        : QStringLiteral("Counts by code (continued)"));
    y += row;
    drawCells(paper, countHeads(table.withInventory), inner.left(), y, widths, countRight, share);
    y += row;
    for (std::size_t c = at.firstCount; c < at.firstCount + at.counts; ++c, y += row) {
        // The index equal to counts.size() is the total's line and has no entry in counts, so the
        // bound must be tested before the element is read. The total is bold but keeps the ink
        // colour.
        const bool isShort = c < table.counts.size() && table.counts[c].shortBy() > 0;
        painter.setFont(isShort || c == table.counts.size() ? bold : plain);
        painter.setPen(isShort ? shortfall : ink);
        drawCells(paper, countCells(table, c, table.withInventory), inner.left(), y, widths,
                  countRight, share);
        painter.setPen(ink);
    }
}
