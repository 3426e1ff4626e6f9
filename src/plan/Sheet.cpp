#include "plan/Sheet.h"

#include "plan/BunkerNumbers.h"
#include "plan/SheetParts.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <unordered_map>

namespace {

// Page regions, in millimetres.
constexpr double margin = 10;
constexpr double headingHeight = 14;
constexpr double gap = 6;
constexpr double labelBand = 8;     // around the field, for its edge labels
constexpr double scaleBarBand = 10; // under the field
constexpr double tableShare = 0.32; // of the body, beside or under the field

std::vector<SheetModel> modelsOf(const Layout& layout, FootprintSource& footprints,
                                 std::vector<std::size_t>& modelOf) {
    std::vector<SheetModel> models;
    std::unordered_map<std::string, std::size_t> index;
    const std::vector<Bunker>& bunkers = layout.bunkers();
    modelOf.resize(bunkers.size());
    for (std::size_t i = 0; i < bunkers.size(); ++i) {
        auto [at, added] = index.emplace(bunkers[i].mesh, models.size());
        if (added)
            models.push_back({bunkers[i].mesh, footprints.footprint(bunkers[i].mesh), {}});
        models[at->second].bunkers.push_back(i);
        modelOf[i] = at->second;
    }
    return models;
}

} // namespace

QFont SheetContext::font(double heightMm, bool bold) const {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, qRound(mm(heightMm))));
    f.setBold(bold);
    return f;
}

void SheetContext::text(const QPointF& anchor, const QString& words, Qt::Alignment align) const {
    const QSizeF size = QFontMetricsF(painter.font()).size(Qt::TextSingleLine, words);
    QPointF corner = anchor - QPointF(size.width() / 2, size.height() / 2);
    if (align & Qt::AlignLeft)
        corner.setX(anchor.x());
    if (align & Qt::AlignRight)
        corner.setX(anchor.x() - size.width());
    if (align & Qt::AlignTop)
        corner.setY(anchor.y());
    if (align & Qt::AlignBottom)
        corner.setY(anchor.y() - size.height());
    painter.drawText(QRectF(corner, size), Qt::AlignCenter | Qt::TextSingleLine, words);
}

SheetSummary drawSheet(QPainter& painter, const QRectF& page, const Layout& layout,
                       const PlanOptions& options, FootprintSource& footprints,
                       PlanPage /*which*/) {
    const double pxPerMm = painter.device()->logicalDpiX() / 25.4;
    SheetContext sheet{painter, layout, options,
                       pxPerMm, {},     planUnitFor(layout.dimensions.unitScale),
                       {},      {},     {}};
    sheet.models = modelsOf(layout, footprints, sheet.modelOf);
    sheet.numbers = bunkerNumbers(layout);

    painter.fillRect(page, sheetColours::paper);
    const QRectF inner =
        page.adjusted(sheet.mm(margin), sheet.mm(margin), -sheet.mm(margin), -sheet.mm(margin));
    const QRectF heading(inner.topLeft(), QSizeF(inner.width(), sheet.mm(headingHeight)));
    const QRectF body = inner.adjusted(0, heading.height() + sheet.mm(gap), 0, 0);
    // Tables beside the field on a landscape page, under it on a portrait one.
    QRectF fieldArea = body, tableArea = body;
    if (body.width() >= body.height()) {
        fieldArea.setWidth(body.width() * (1 - tableShare) - sheet.mm(gap));
        tableArea.setLeft(fieldArea.right() + sheet.mm(gap));
    } else {
        fieldArea.setHeight(body.height() * (1 - tableShare) - sheet.mm(gap));
        tableArea.setTop(fieldArea.bottom() + sheet.mm(gap));
    }
    const QRectF fieldBox =
        fieldArea.adjusted(sheet.mm(labelBand), sheet.mm(labelBand), -sheet.mm(labelBand),
                           -sheet.mm(labelBand + scaleBarBand));
    sheet.frame = frameFor(layout.dimensions, fieldBox);

    drawHeading(sheet, heading);
    drawField(sheet);
    painter.save();
    painter.setClipRect(fieldArea);
    drawBunkers(sheet);
    drawLanes(sheet);
    painter.restore();
    const QRectF fieldRect =
        sheet.frame.rectOf(layout.dimensions.fieldLength, layout.dimensions.fieldWidth);
    // Under the field, below the label of the 50.
    drawScaleBar(sheet, QPointF(fieldRect.left(), fieldRect.bottom() + sheet.mm(labelBand)));
    drawTables(sheet, tableArea);

    SheetSummary summary;
    for (const SheetModel& model : sheet.models)
        if (!model.footprint)
            summary.missingModels.push_back(model.mesh);
    return summary;
}
