#include "plan/BunkerMarks.h"

#include "model/FieldSpace.h"
#include "plan/Lowercase.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The default kit's codes of models with a front; another kit's models are
// known by their families, whatever codes that kit gives them.
const char* const facingCodes[] = {"SD", "MD", "Wg", "GW", "T", "MT"};
const char* const facingFamilies[] = {"dorito", "wing", "temple"};

} // namespace

bool facingMatters(const Footprint& model) {
    const std::string family = lowercased(model.family);
    return std::find(std::begin(facingCodes), std::end(facingCodes), model.code) !=
               std::end(facingCodes) ||
           std::any_of(std::begin(facingFamilies), std::end(facingFamilies),
                       [&](const char* word) { return family.find(word) != std::string::npos; });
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
