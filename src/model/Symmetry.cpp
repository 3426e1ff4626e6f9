#include "model/Symmetry.h"

#include "model/FieldCoordinates.h"
#include "model/FieldSpace.h"
#include "model/Units.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

namespace {

// Where the bunker's partner stands: its image.
Vec3 imageOf(const Vec3& position, SymmetryKind kind) {
    Vec3 image = position;
    image.x = 2 * fieldSpace::centreX - position.x;
    if (kind == SymmetryKind::AboutCentre)
        image.z = 2 * fieldSpace::centreZ - position.z;
    return image;
}

// How far apart two headings are once turns that leave the model looking the
// same are taken out.
double turnApart(double degrees, double modelTurn) {
    const double period = modelTurn > 0 ? std::min(modelTurn, 360.0) : 0;
    if (period == 0)
        return 0;
    double rest = std::fmod(degrees, period);
    if (rest < 0)
        rest += period;
    return std::min(rest, period - rest);
}

// How far the partner's heading is from its image's: across the 50 a bunker
// turned by +a answers one turned by -a; about the centre, one half a turn round.
double headingError(double heading, double partnerHeading, SymmetryKind kind, double modelTurn) {
    const double apart = kind == SymmetryKind::AcrossFifty ? partnerHeading + heading
                                                           : partnerHeading - heading - 180;
    return turnApart(apart, modelTurn);
}

struct Candidate {
    std::size_t first, second; // indices in the layout, first <= second
    double offset, turn;
    bool within;
};

// The layout's bunkers by model and by square cells a partner's reach wide.
class CellGrid {
public:
    CellGrid(const std::vector<Bunker>& bunkers, double cell) : cell_(cell) {
        for (std::size_t i = 0; i < bunkers.size(); ++i) {
            const auto model = models_.emplace(bunkers[i].mesh, models_.size()).first->second;
            cells_[keyOf(model, cellOf(bunkers[i].position.x, fieldSpace::centreX),
                         cellOf(bunkers[i].position.z, fieldSpace::centreZ))]
                .push_back(i);
        }
    }

    // Calls `visit` with each bunker of the model in the cells around the point.
    template <typename Visit>
    void near(const std::string& mesh, const Vec3& point, Visit visit) const {
        const std::uint64_t model = models_.at(mesh);
        const std::int64_t x = cellOf(point.x, fieldSpace::centreX);
        const std::int64_t z = cellOf(point.z, fieldSpace::centreZ);
        for (std::int64_t dx = -1; dx <= 1; ++dx)
            for (std::int64_t dz = -1; dz <= 1; ++dz)
                if (const auto found = cells_.find(keyOf(model, x + dx, z + dz));
                    found != cells_.end())
                    for (std::size_t index : found->second)
                        visit(index);
    }

private:
    std::int64_t cellOf(float value, float centre) const {
        return static_cast<std::int64_t>(std::floor((value - centre) / cell_));
    }
    // Bunkers stand within reach of the centre, so a cell's number takes 24 bits.
    static std::uint64_t keyOf(std::uint64_t model, std::int64_t x, std::int64_t z) {
        const std::uint64_t mask = (1u << 24) - 1;
        return (model << 48) | ((static_cast<std::uint64_t>(x) & mask) << 24) |
               (static_cast<std::uint64_t>(z) & mask);
    }

    double cell_;
    std::unordered_map<std::string, std::uint64_t> models_;
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells_;
};

} // namespace

SymmetryTolerance symmetryToleranceFor(const FieldDimensions& dimensions) {
    const FieldUnit* unit = fieldUnitOf(dimensions.unitScale);
    if (unit == &meters())
        return {0.15, 1};
    const double layoutUnit = static_cast<double>(dimensions.unitScale);
    return {0.5 * static_cast<double>(feet().scale) / layoutUnit, 1};
}

SymmetryReport checkSymmetry(const Layout& layout, SymmetryKind kind,
                             const SymmetryTolerance& tolerance, const ModelTurns& turns) {
    const std::vector<Bunker>& bunkers = layout.bunkers();
    const FieldDimensions& dimensions = layout.dimensions;
    // Written so that a reach of no length still finds a partner standing exactly there.
    const double reach = std::max(partnerReach * tolerance.distance, 1e-6);
    const CellGrid grid(bunkers, reach * sceneLengthOfUnit(dimensions));
    const auto turnOf = [&](const std::string& mesh) {
        const auto found = turns.find(mesh);
        return found == turns.end() ? 360.0 : found->second;
    };

    std::vector<double> headings;
    headings.reserve(bunkers.size());
    for (const Bunker& bunker : bunkers)
        headings.push_back(headingOf(bunker.orientation));

    std::vector<Candidate> candidates;
    for (std::size_t i = 0; i < bunkers.size(); ++i) {
        const Vec3 image = imageOf(bunkers[i].position, kind);
        const double modelTurn = turnOf(bunkers[i].mesh);
        grid.near(bunkers[i].mesh, image, [&](std::size_t j) {
            // Each pair once: the distance from j to i's image is i's to j's.
            if (j < i)
                return;
            const double offset = groundDistance(image, bunkers[j].position, dimensions);
            if (offset > reach)
                return;
            const double turn = headingError(headings[i], headings[j], kind, modelTurn);
            candidates.push_back(
                {i, j, offset, turn, offset <= tolerance.distance && turn <= tolerance.degrees});
        });
    }
    const auto order = [](const Candidate& c) {
        return std::make_tuple(!c.within, c.offset, c.turn, c.first, c.second);
    };
    std::sort(candidates.begin(), candidates.end(),
              [&](const Candidate& a, const Candidate& b) { return order(a) < order(b); });

    std::vector<bool> paired(bunkers.size(), false);
    std::vector<const Candidate*> mismatched;
    for (const Candidate& candidate : candidates) {
        if (paired[candidate.first] || paired[candidate.second])
            continue;
        paired[candidate.first] = paired[candidate.second] = true;
        if (!candidate.within)
            mismatched.push_back(&candidate);
    }
    std::sort(mismatched.begin(), mismatched.end(),
              [](const Candidate* a, const Candidate* b) { return a->first < b->first; });

    SymmetryReport report;
    for (const Candidate* candidate : mismatched)
        report.outOfTolerance.push_back({bunkers[candidate->first].id,
                                         bunkers[candidate->second].id, candidate->offset,
                                         candidate->turn});
    for (std::size_t i = 0; i < bunkers.size(); ++i)
        if (!paired[i])
            report.alone.push_back(bunkers[i].id);
    return report;
}
