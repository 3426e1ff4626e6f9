/*
 * Makes reflected copies of bunkers across the plane x = centreX and leaves the layout as it is.
 * Both ways of choosing bunkers end in mirroredAcrossFifty, whose copies still carry their
 * sources' ids.
 */
#include "model/Mirror.h"

#include "model/BunkerLabel.h"
#include "model/FieldSpace.h"

namespace {

enum class Half { Neither, Low, High };

Half halfOf(float x) {
    // A bunker within the band, its limits included, belongs to neither half, so mirrorFieldCopies
    // neither counts nor copies it.
    if (x > fieldSpace::centreX + fieldSpace::halfwayBand)
        return Half::High;
    if (x < fieldSpace::centreX - fieldSpace::halfwayBand)
        return Half::Low;
    return Half::Neither;
}

} // namespace

Vec3 mirroredAcrossFifty(const Vec3& point) {
    // With the centre at 0, x = 3 becomes 3 + (0 - 3) * 2 = -3.
    return {point.x + (fieldSpace::centreX - point.x) * 2, point.y, point.z};
}

Bunker mirroredAcrossFifty(const Bunker& bunker) {
    Bunker copy = bunker;
    copy.position = mirroredAcrossFifty(bunker.position);
    // Reflected in the plane x = centre, a rotation keeps its w and x parts and
    // turns the other way about the axes lying in the plane (y and z).
    copy.orientation = {bunker.orientation.w, bunker.orientation.x, -bunker.orientation.y,
                        -bunker.orientation.z};
    copy.label = mirroredLabel(bunker.label);
    return copy;
}

std::optional<std::vector<Bunker>> mirrorFieldCopies(const Layout& layout) {
    std::uint32_t high = 0, low = 0;
    for (const Bunker& bunker : layout.bunkers()) {
        const Half half = halfOf(bunker.position.x);
        if (half != Half::Neither)
            ++(half == Half::High ? high : low);
    }
    // Equal when both halves are empty or both occupied; past this, exactly one holds bunkers.
    if ((high == 0) == (low == 0))
        return std::nullopt;
    const Half source = high > 0 ? Half::High : Half::Low;
    std::vector<Bunker> copies;
    for (const Bunker& bunker : layout.bunkers())
        if (halfOf(bunker.position.x) == source)
            copies.push_back(mirroredAcrossFifty(bunker));
    return copies;
}

std::vector<Bunker> mirrorCopies(const Layout& layout, const std::vector<BunkerId>& ids) {
    std::vector<Bunker> copies;
    // Ids not in the layout are skipped, while a repeated id yields a copy each time.
    for (BunkerId id : ids)
        if (const Bunker* bunker = layout.find(id))
            copies.push_back(mirroredAcrossFifty(*bunker));
    return copies;
}
