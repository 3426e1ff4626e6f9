/*
 * Lays out and paints one plan page: a heading, the field with its bunkers, and a legend or list
 * beside or under it. Sizes are given in millimetres and scaled by the device's resolution, so the
 * same page comes out alike as SVG, PDF or PNG. drawSheet gathers what the drawing functions share
 * in a SheetContext, fixes the field's frame, and then paints from the background up, so later
 * calls cover earlier ones. The text helpers measure with the painter's current font, which must
 * be set before they are called.
 */
#include "plan/Sheet.h"

#include "plan/BunkerNumbers.h"
#include "plan/SheetParts.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

#include <unordered_map>

namespace {

// Page regions, in millimetres.
constexpr double margin = 10;
constexpr double headingHeight = 14;
constexpr double gap = 6;
constexpr double labelBand = 8;     // around the field, for its edge labels
constexpr double scaleBarBand = 10; // under the field
// The side area takes this share of the body and the field gets the rest less the gap.
constexpr double sideShare = 0.32;  // of the body, beside or under the field
// A halo's width, as a share of its text's height.
constexpr double haloShare = 0.22;

// Groups the bunkers by mesh, in order of first appearance, so each footprint is looked up once.
// Meshes A, B, A give model A with bunkers 0 and 2, and model B with bunker 1.
std::vector<SheetModel> modelsOf(const Layout& layout, FootprintSource& footprints) {
    std::vector<SheetModel> models;
    std::unordered_map<std::string, std::size_t> index;
    const std::vector<Bunker>& bunkers = layout.bunkers();
    for (std::size_t i = 0; i < bunkers.size(); ++i) {
        // The index offered is the one a new model would get; for a mesh already seen, emplace
        // changes nothing and returns the earlier entry.
        auto [at, added] = index.emplace(bunkers[i].mesh, models.size());
        if (added)
            models.push_back({bunkers[i].mesh, footprints.footprint(bunkers[i].mesh), {}});
        models[at->second].bunkers.push_back(i);
    }
    return models;
}

// The reverse of modelsOf: A, B, A gives 0, 1, 0. `count` must be the layout's number of bunkers,
// as the indices in the models are written without a check.
std::vector<std::size_t> modelIndices(const std::vector<SheetModel>& models, std::size_t count) {
    std::vector<std::size_t> modelOf(count);
    for (std::size_t m = 0; m < models.size(); ++m)
        for (std::size_t i : models[m].bunkers)
            modelOf[i] = m;
    return modelOf;
}

} // namespace

// Qt wants a pixel size above zero, hence the minimum of 1. The small subtraction absorbs rounding
// error: 12.0000001 px stays 12 instead of going up to 13.
QFont SheetContext::font(double heightMm, bool bold) const {
    QFont f(QStringLiteral("DejaVu Sans"));
    // Up, never down: a size that is the least allowed stays allowed.
    f.setPixelSize(std::max(1, static_cast<int>(std::ceil(mm(heightMm) - 1e-6))));
    f.setBold(bold);
    return f;
}

QRectF SheetContext::textBox(const QPointF& anchor, const QString& words,
                             Qt::Alignment align) const {
    const QSizeF size = QFontMetricsF(painter.font()).size(Qt::TextSingleLine, words);
    // Starts centred on the anchor in both directions; an alignment flag then moves its own axis
    // alone. With AlignLeft the box begins at the anchor and stays centred on it vertically.
    QPointF corner = anchor - QPointF(size.width() / 2, size.height() / 2);
    if (align & Qt::AlignLeft)
        corner.setX(anchor.x());
    if (align & Qt::AlignRight)
        corner.setX(anchor.x() - size.width());
    if (align & Qt::AlignTop)
        corner.setY(anchor.y());
    if (align & Qt::AlignBottom)
        corner.setY(anchor.y() - size.height());
    return QRectF(corner, size);
}

void SheetContext::text(const QPointF& anchor, const QString& words, Qt::Alignment align) const {
    painter.drawText(textBox(anchor, words, align), Qt::AlignCenter | Qt::TextSingleLine, words);
}

void SheetContext::haloText(const QPointF& anchor, const QString& words, const QColor& halo,
                            Qt::Alignment align) const {
    const QRectF box = textBox(anchor, words, align);
    QPainterPath glyphs;
    // addText places text by its baseline, so the ascent is added to the top of the box to line
    // the halo up with the text drawn below.
    glyphs.addText(box.left(), box.top() + QFontMetricsF(painter.font()).ascent(), painter.font(),
                   words);
    const QPen ink = painter.pen();
    // The stroke is centred on the glyphs' outline, so half its width shows outside: 20 px text
    // gets a 4.4 px pen and a halo of 2.2 px. The ink is drawn afterwards to cover the inner half.
    QPen outline(halo, painter.font().pixelSize() * haloShare, Qt::SolidLine, Qt::RoundCap,
                 Qt::RoundJoin);
    painter.strokePath(glyphs, outline);
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, words);
}

SheetSummary drawSheet(QPainter& painter, const QRectF& page, const Layout& layout,
                       const PlanOptions& options, FootprintSource& footprints, PlanPage which) {
    // At 300 dpi this is about 11.8 pixels per millimetre.
    const double pxPerMm = painter.device()->logicalDpiX() / 25.4;
    // `modelOf` and `frame` start empty: the first needs the models, the second the field's box,
    // which is worked out below. Both must be set before the drawing calls.
    SheetContext sheet{painter,
                       layout,
                       options,
                       which,
                       pxPerMm,
                       {},
                       planUnitFor(layout.dimensions.unitScale),
                       modelsOf(layout, footprints),
                       {},
                       bunkerNumbers(layout)};
    sheet.modelOf = modelIndices(sheet.models, layout.bunkers().size());

    painter.fillRect(page, sheetColours::paper);
    const QRectF inner =
        page.adjusted(sheet.mm(margin), sheet.mm(margin), -sheet.mm(margin), -sheet.mm(margin));
    const QRectF heading(inner.topLeft(), QSizeF(inner.width(), sheet.mm(headingHeight)));
    const QRectF body = inner.adjusted(0, heading.height() + sheet.mm(gap), 0, 0);
    // The legend or the list beside the field on a landscape page, under it on a portrait one.
    QRectF fieldArea = body, sideArea = body;
    // On landscape A4 the body is 277 by 170 mm: the field area gets 277 * 0.68 - 6 = 182.4 mm and
    // the side area the last 88.6 mm, after the gap. A square body is split side by side too.
    if (body.width() >= body.height()) {
        fieldArea.setWidth(body.width() * (1 - sideShare) - sheet.mm(gap));
        sideArea.setLeft(fieldArea.right() + sheet.mm(gap));
    } else {
        fieldArea.setHeight(body.height() * (1 - sideShare) - sheet.mm(gap));
        sideArea.setTop(fieldArea.bottom() + sheet.mm(gap));
    }
    const QRectF fieldBox =
        fieldArea.adjusted(sheet.mm(labelBand), sheet.mm(labelBand), -sheet.mm(labelBand),
                           -sheet.mm(labelBand + scaleBarBand));
    sheet.frame = frameFor(layout.dimensions, fieldBox);

    drawHeading(sheet, heading);
    drawField(sheet);
    // The clip keeps bunkers and lanes that reach past the field from running over the heading or
    // the side area. It is lifted again before the scale bar and the list are drawn.
    painter.save();
    painter.setClipRect(fieldArea);
    drawBunkers(sheet);
    // The Breakouts page draws the runs in place of the lanes, which would hide them.
    if (which == PlanPage::Breakouts)
        drawRuns(sheet);
    else
        drawLanes(sheet);
    painter.restore();
    const FieldDimensions& d = layout.dimensions;
    // The grid can be larger than the field, so the larger of the two in each direction decides
    // where the scale bar goes.
    const QRectF fieldRect = sheet.frame.rectOf(std::max(d.fieldLength, d.gridLength),
                                                std::max(d.fieldWidth, d.gridWidth));
    // Under the field, below the names of the grid's cells.
    drawScaleBar(sheet, QPointF(fieldRect.left(), fieldRect.bottom() + sheet.mm(labelBand)));
    if (which == PlanPage::Lanes)
        drawLaneList(sheet, sideArea);
    else if (which == PlanPage::Breakouts)
        drawBreakoutList(sheet, sideArea);
    else
        drawLegend(sheet, sideArea);

    // The models are already grouped by mesh, so a missing one is named once however many bunkers
    // use it.
    SheetSummary summary;
    for (const SheetModel& model : sheet.models)
        if (!model.footprint)
            summary.missingModels.push_back(model.mesh);
    return summary;
}

std::string sheetTitle(const PlanOptions& options) {
    if (!options.title.empty())
        return options.title;
    const std::string& name = options.layoutName;
    const std::string extension = ".field";
    // The name must be longer than the extension, so "final.field" becomes "final" but a file
    // called just ".field" keeps its name instead of leaving an empty title. The comparison is
    // case-sensitive.
    const bool hasExtension =
        name.size() > extension.size() &&
        name.compare(name.size() - extension.size(), extension.size(), extension) == 0;
    return hasExtension ? name.substr(0, name.size() - extension.size()) : name;
}
