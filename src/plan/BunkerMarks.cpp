#include "plan/BunkerMarks.h"

#include "model/FieldSpace.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The default kit's codes of models with a front; a kit's own codes join here.
const char* const facingCodes[] = {"SD", "MD", "Wg", "GW", "T", "MT"};

} // namespace

bool facingMatters(const std::string& code) {
    return std::find(std::begin(facingCodes), std::end(facingCodes), code) != std::end(facingCodes);
}

std::optional<std::pair<double, double>> facingOf(const Quat& orientation) {
    const Vec3 front = rotatedBy(orientation, Vec3{0, 0, 1});
    const double length = std::hypot(front.x, front.z);
    if (length < 1e-3)
        return std::nullopt;
    return std::make_pair(front.x / length, front.z / length);
}

bool carriesCode(CodesShown codes, const Vec3& position) {
    return codes == CodesShown::All || position.x <= fieldSpace::centreX + fieldSpace::halfwayBand;
}
