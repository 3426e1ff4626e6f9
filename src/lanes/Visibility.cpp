#include "lanes/Visibility.h"

#include <algorithm>
#include <cmath>
#include <set>

// An angular sweep about the eye: the walls that can hide ground (the field's sides and the near
// edges of the blocking outlines) start and end at angles; between two consecutive such angles
// the same wall is nearest, kept at the front of an ordered set.

namespace {

constexpr double pi = 3.14159265358979323846;
// An eye this close (scene units) to an outline's edge stands on it.
constexpr double edgeTolerance = 1e-4;

// The ground about the eye, turned so that counter-clockwise seen from above is the usual
// counter-clockwise: u along +x, v along -z.
struct Flat {
    double u, v;
};

Flat operator-(const Flat& a, const Flat& b) {
    return {a.u - b.u, a.v - b.v};
}
double cross(const Flat& a, const Flat& b) {
    return a.u * b.v - a.v * b.u;
}
double length(const Flat& a) {
    return std::sqrt(a.u * a.u + a.v * a.v);
}

// A segment that hides what lies behind it, running counter-clockwise about the eye.
struct Wall {
    Flat a, b;
    double startAngle, endAngle; // endAngle < startAngle where it crosses the direction -u
    bool fieldSide;
};

double angleOf(const Flat& p) {
    // +0 for -0, so that the direction -u is always the angle pi.
    return std::atan2(p.v + 0.0, p.u);
}

// How far along the ray `r` the wall's line stands, in lengths of r.
double distanceAlong(const Wall& wall, const Flat& r) {
    const Flat edge = wall.b - wall.a;
    return cross(wall.a, edge) / cross(r, edge);
}

bool covers(const Wall& wall, double angle) {
    if (wall.startAngle < wall.endAngle)
        return wall.startAngle <= angle && angle < wall.endAngle;
    return angle >= wall.startAngle || angle < wall.endAngle;
}

// Where two walls cross, edges included; nothing when they miss or run along one line.
bool crossingOf(const Wall& p, const Wall& q, Flat& at) {
    const Flat e = p.b - p.a, f = q.b - q.a;
    const double d1 = cross(e, q.a - p.a), d2 = cross(e, q.b - p.a);
    const double d3 = cross(f, p.a - q.a), d4 = cross(f, p.b - q.a);
    if (d1 * d2 > 0 || d3 * d4 > 0 || d3 == d4)
        return false;
    const double s = d3 / (d3 - d4);
    at = {p.a.u + s * e.u, p.a.v + s * e.v};
    return true;
}

struct Event {
    double angle;
    Flat direction; // a ray from the eye at that angle
    std::size_t wall;
};

class Sweep {
public:
    std::vector<Wall> walls;
    std::vector<Event> events;

    // Adds the segment p-q as a wall unless the eye sees it edge-on.
    void addWall(Flat p, Flat q, bool fieldSide) {
        const double turn = cross(p, q);
        if (std::abs(turn) <= 1e-12 * length(p) * length(q))
            return;
        if (turn < 0)
            std::swap(p, q);
        const std::size_t index = walls.size();
        walls.push_back({p, q, angleOf(p), angleOf(q), fieldSide});
        addEvent(p, index);
        addEvent(q, index);
    }

    void addCrossings(std::size_t firstBegin, std::size_t firstEnd, std::size_t secondBegin,
                      std::size_t secondEnd) {
        Flat at{};
        for (std::size_t i = firstBegin; i < firstEnd; ++i)
            for (std::size_t j = secondBegin; j < secondEnd; ++j)
                if (crossingOf(walls[i], walls[j], at) && length(at) > 0) {
                    addEvent(at, i);
                    addEvent(at, j);
                }
    }

    // The seen boundary about the eye, counter-clockwise from the direction -u.
    std::vector<Flat> run();

private:
    void addEvent(const Flat& p, std::size_t wall) {
        const double r = length(p);
        events.push_back({angleOf(p), {p.u / r, p.v / r}, wall});
    }
};

std::vector<Flat> Sweep::run() {
    std::sort(events.begin(), events.end(),
              [](const Event& a, const Event& b) { return a.angle < b.angle; });

    // Walls that do not cross keep their order between two event angles; the order is taken
    // along a ray inside the current interval.
    Flat ray{};
    const auto nearer = [&](std::size_t a, std::size_t b) {
        const double da = distanceAlong(walls[a], ray), db = distanceAlong(walls[b], ray);
        return da != db ? da < db : a < b;
    };
    std::set<std::size_t, decltype(nearer)> active(nearer);
    std::vector<decltype(active)::iterator> where(walls.size());
    std::vector<bool> inSet(walls.size(), false);
    int fieldSidesActive = 0;

    std::vector<Flat> boundary;
    constexpr std::size_t eyeWall = static_cast<std::size_t>(-1);
    constexpr std::size_t none = eyeWall - 1;
    std::size_t firstWall = none, lastWall = none;
    const auto pointOn = [&](std::size_t wall, const Flat& direction) {
        if (wall == eyeWall)
            return Flat{0, 0};
        const double t = distanceAlong(walls[wall], direction);
        return Flat{t * direction.u, t * direction.v};
    };

    std::vector<std::size_t> touched(walls.size());
    for (std::size_t i = 0; i < walls.size(); ++i)
        touched[i] = i;
    double lo = -pi;
    Flat loDirection{-1, 0};
    std::size_t e = 0;
    for (;;) {
        const bool last = e == events.size();
        const double hi = last ? pi : events[e].angle;
        const Flat hiDirection = last ? Flat{-1, 0} : events[e].direction;
        if (hi - lo < 3)
            ray = {loDirection.u + hiDirection.u, loDirection.v + hiDirection.v};
        else
            ray = {std::cos((lo + hi) / 2), std::sin((lo + hi) / 2)};

        for (std::size_t w : touched)
            if (!inSet[w] && covers(walls[w], lo)) {
                where[w] = active.insert(w).first;
                inSet[w] = true;
                fieldSidesActive += walls[w].fieldSide;
            }

        if (hi > lo) {
            // With no side of the field ahead, the eye is on its edge looking off it.
            const std::size_t front = fieldSidesActive == 0 ? eyeWall : *active.begin();
            if (front == lastWall) {
                boundary.back() = pointOn(front, hiDirection);
            } else {
                boundary.push_back(pointOn(front, loDirection));
                boundary.push_back(pointOn(front, hiDirection));
                lastWall = front;
                if (firstWall == none)
                    firstWall = front;
            }
        }
        if (last) {
            // One wall on both sides of the direction -u: its corner there is no corner.
            if (firstWall == lastWall && boundary.size() > 2) {
                boundary.pop_back();
                boundary.erase(boundary.begin());
            }
            break;
        }

        touched.clear();
        for (; e < events.size() && events[e].angle == hi; ++e)
            touched.push_back(events[e].wall);
        for (std::size_t w : touched)
            if (inSet[w]) {
                active.erase(where[w]);
                inSet[w] = false;
                fieldSidesActive -= walls[w].fieldSide;
            }
        lo = hi;
        loDirection = hiDirection;
    }
    return boundary;
}

struct Bounds {
    double minU, minV, maxU, maxV;
};

Bounds boundsOf(const std::vector<Flat>& points) {
    Bounds b{points[0].u, points[0].v, points[0].u, points[0].v};
    for (const Flat& p : points) {
        b.minU = std::min(b.minU, p.u);
        b.maxU = std::max(b.maxU, p.u);
        b.minV = std::min(b.minV, p.v);
        b.maxV = std::max(b.maxV, p.v);
    }
    return b;
}

// The outline's edges that face the eye, as walls: a convex outline's far edges stand behind
// its near ones. An outline that holds the eye, on its edge or within, has none.
void addNearEdges(Sweep& sweep, const std::vector<Flat>& outline) {
    double area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i)
        area += cross(outline[i], outline[(i + 1) % outline.size()]);
    if (area == 0)
        return;
    const double sense = area > 0 ? 1 : -1;
    // The eye's distance inside each edge's line (negative outside).
    std::vector<double> inside(outline.size());
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Flat& p = outline[i];
        const Flat& q = outline[(i + 1) % outline.size()];
        const double edgeLength = length(q - p);
        inside[i] = edgeLength == 0 ? 0 : sense * cross(p, q) / edgeLength;
    }
    for (std::size_t i = 0; i < outline.size(); ++i)
        if (inside[i] < -edgeTolerance)
            sweep.addWall(outline[i], outline[(i + 1) % outline.size()], false);
}

} // namespace

std::vector<Vec3> visibleGround(const Vec3& eye, float eyeHeight,
                                const std::vector<SightBlock>& blocks, const GroundRect& field) {
    if (!(field.minX < field.maxX && field.minZ < field.maxZ) || eye.x < field.minX ||
        eye.x > field.maxX || eye.z < field.minZ || eye.z > field.maxZ)
        return {};
    const auto flat = [&](double x, double z) { return Flat{x - eye.x, eye.z - z}; };

    Sweep sweep;
    // Grown once: on a large field these are big enough that regrowing them costs more than the
    // sweep.
    std::size_t mostWalls = 4;
    for (const SightBlock& block : blocks)
        mostWalls += block.outline.size();
    sweep.walls.reserve(mostWalls);
    sweep.events.reserve(2 * mostWalls);
    const Flat corners[] = {flat(field.minX, field.minZ), flat(field.maxX, field.minZ),
                            flat(field.maxX, field.maxZ), flat(field.minX, field.maxZ)};
    for (int i = 0; i < 4; ++i)
        sweep.addWall(corners[i], corners[(i + 1) % 4], true);
    const std::size_t fieldWalls = sweep.walls.size();
    const Bounds fieldBounds = boundsOf({corners[0], corners[2]});

    struct Placed {
        Bounds bounds;
        std::size_t wallsBegin, wallsEnd;
    };
    std::vector<Placed> placed;
    std::vector<Flat> outline;
    for (const SightBlock& block : blocks) {
        if (block.height <= eyeHeight || block.outline.size() < 3)
            continue;
        outline.clear();
        for (const Vec3& corner : block.outline)
            outline.push_back(flat(corner.x, corner.z));
        const Bounds b = boundsOf(outline);
        if (b.maxU < fieldBounds.minU || b.minU > fieldBounds.maxU || b.maxV < fieldBounds.minV ||
            b.minV > fieldBounds.maxV)
            continue;
        const std::size_t begin = sweep.walls.size();
        addNearEdges(sweep, outline);
        if (sweep.walls.size() > begin)
            placed.push_back({b, begin, sweep.walls.size()});
    }

    // Overlapping outlines and outlines over the field's edge have walls that cross: their order
    // changes there, so each crossing is an event too. Sorted by their left edge, an outline
    // meets only those that start before it ends.
    std::sort(placed.begin(), placed.end(),
              [](const Placed& a, const Placed& b) { return a.bounds.minU < b.bounds.minU; });
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const Bounds& b = placed[i].bounds;
        if (b.minU <= fieldBounds.minU || b.maxU >= fieldBounds.maxU ||
            b.minV <= fieldBounds.minV || b.maxV >= fieldBounds.maxV)
            sweep.addCrossings(placed[i].wallsBegin, placed[i].wallsEnd, 0, fieldWalls);
        for (std::size_t j = i + 1; j < placed.size() && placed[j].bounds.minU <= b.maxU; ++j)
            if (placed[j].bounds.minV <= b.maxV && b.minV <= placed[j].bounds.maxV)
                sweep.addCrossings(placed[i].wallsBegin, placed[i].wallsEnd, placed[j].wallsBegin,
                                   placed[j].wallsEnd);
    }

    std::vector<Vec3> ground;
    for (const Flat& p : sweep.run()) {
        const Vec3 corner{static_cast<float>(eye.x + p.u), 0, static_cast<float>(eye.z - p.v)};
        if (ground.empty() || !(ground.back() == corner))
            ground.push_back(corner);
    }
    if (ground.size() > 1 && ground.front() == ground.back())
        ground.pop_back();
    return ground;
}
