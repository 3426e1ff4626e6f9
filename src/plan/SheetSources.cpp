/*
 * Turns a layout's lanes and underlay into plain values for the sheet. The bunkers' solids are
 * built once and shared by the lanes' traces; the underlay is placed first, then its picture is
 * read.
 */
#include "plan/SheetSources.h"

#include "underlay/UnderlayPicture.h"

std::vector<SheetLane> sheetLanesOf(const Layout& layout, const TriangleSource& trianglesOf) {
    const std::vector<SolidBunker> solids = solidsOf(layout, trianglesOf);
    std::vector<SheetLane> lanes;
    lanes.reserve(layout.lanes.size());
    for (const Lane& lane : layout.lanes) {
        const LaneTrace trace = traceOf(lane, solids);
        lanes.push_back({lane.from, lane.to, trace.blocked ? trace.blockedAt : 1,
                         laneText(lane, trace, layout.dimensions), lane.stance});
    }
    return lanes;
}

std::optional<SheetUnderlay> sheetUnderlayOf(const Layout& layout, std::string& warning) {
    if (!layout.underlay) {
        warning = "the layout has no underlay";
        return std::nullopt;
    }
    const Underlay& underlay = *layout.underlay;
    const std::optional<Homography> placement = placementOf(underlay, layout.dimensions, warning);
    if (!placement)
        return std::nullopt;
    // Read after the placement has succeeded, so pins that place nothing cost no picture reading.
    UnderlayPicture picture =
        readUnderlayPicture(underlay.image, underlay.page, underlayReading::drawingSide);
    if (!picture.read()) {
        warning = picture.error;
        return std::nullopt;
    }
    // The size is the one stored with the underlay, not that of the pixels just read.
    return SheetUnderlay{std::move(picture.pixels),
                         QSizeF(underlay.imageWidth, underlay.imageHeight), *placement};
}
