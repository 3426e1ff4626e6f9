#include "plan/BunkerNumbers.h"

#include "model/FieldCoordinates.h"
#include "model/FieldSpace.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace {

// Whole hundredths of a unit: sorting on exact floats would part bunkers a
// designer placed in one row by rounding.
long long hundredths(double units) {
    return std::llround(units * 100);
}

} // namespace

std::vector<std::size_t> numberingOrder(const Layout& layout) {
    const std::vector<Bunker>& bunkers = layout.bunkers();
    struct Key {
        int half;           // 0 left, 1 on the 50, 2 right
        long long fromBack; // hundredths of a unit from the half's back line
        long long across;   // hundredths of a unit; the page's top sideline is the least
        std::size_t index;
    };
    std::vector<Key> keys;
    keys.reserve(bunkers.size());
    for (std::size_t i = 0; i < bunkers.size(); ++i) {
        const double offset = bunkers[i].position.x - fieldSpace::centreX;
        const int half = std::abs(offset) <= fieldSpace::halfwayBand ? 1 : offset < 0 ? 0 : 2;
        const FieldPoint at = fieldPointOf(bunkers[i].position, layout.dimensions);
        // Nearer the 50 is further from the back line: the larger |along|, the sooner.
        const double fromBack = layout.dimensions.fieldLength / 2.0 - std::abs(at.along);
        keys.push_back({half, hundredths(fromBack), hundredths(at.across), i});
    }
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) {
        return std::tie(a.half, a.fromBack, a.across, a.index) <
               std::tie(b.half, b.fromBack, b.across, b.index);
    });
    std::vector<std::size_t> order;
    order.reserve(keys.size());
    for (const Key& key : keys)
        order.push_back(key.index);
    return order;
}

std::vector<std::size_t> bunkerNumbers(const Layout& layout) {
    const std::vector<std::size_t> order = numberingOrder(layout);
    std::vector<std::size_t> numbers(order.size());
    for (std::size_t k = 0; k < order.size(); ++k)
        numbers[order[k]] = k + 1;
    return numbers;
}
