/*
 * Lays a picture on the ground as a 3×3 matrix that takes image pixels to scene x and z, and reads
 * that map backwards as well. The placement first checks the sizes and the pins, then picks a kind
 * of map by the number of pins, and last refuses a result that is not finite or throws the
 * picture's corners too far from the field. The pin checks must come before the fits, which divide
 * by distances between pins and need pins off a common line. Matrices are stored row by row, and a
 * mapped point is divided by its third coordinate.
 */
#include "model/Underlay.h"

#include "model/FieldCoordinates.h"
#include "model/FieldSpace.h"
#include "model/UnderlayCalibration.h"

#include <algorithm>
#include <cmath>

namespace {

using Matrix = std::array<double, 9>;

// The product applies `b` first and `a` second, so the order of the arguments matters.
Matrix multiplied(const Matrix& a, const Matrix& b) {
    Matrix m{};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                m[3 * r + c] += a[3 * r + k] * b[3 * k + c];
    return m;
}

// Positive when the second vector is turned from the first axis towards the second. Image y and
// ground z both serve as the second axis, so equal signs in the two mean an unmirrored map.
double cross(double ax, double ay, double bx, double by) {
    return ax * by - ay * bx;
}

bool finite(const ImagePoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
bool finite(const GroundPoint& p) {
    return std::isfinite(p.x) && std::isfinite(p.z);
}

// Solves a·x = b for n unknowns by Gaussian elimination with partial pivoting;
// false when the system has no single solution.
template <std::size_t n>
bool solve(std::array<std::array<double, n + 1>, n> rows, std::array<double, n>& x) {
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t r = col + 1; r < n; ++r)
            if (std::abs(rows[r][col]) > std::abs(rows[pivot][col]))
                pivot = r;
        // The negated test also stops at a NaN pivot. The limit is absolute, so it depends on how
        // the caller scales its rows.
        if (!(std::abs(rows[pivot][col]) > 1e-12))
            return false;
        std::swap(rows[col], rows[pivot]);
        // Clears the column above the pivot as well as below it, which leaves a diagonal system
        // and needs no back substitution.
        for (std::size_t r = 0; r < n; ++r) {
            if (r == col)
                continue;
            const double factor = rows[r][col] / rows[col][col];
            for (std::size_t c = col; c <= n; ++c)
                rows[r][c] -= factor * rows[col][c];
        }
    }
    for (std::size_t i = 0; i < n; ++i)
        x[i] = rows[i][n] / rows[i][i];
    return true;
}

// Which way three points turn: +1, -1, or 0 when the third lies within
// `tolerance` of the line through the other two.
template <typename Point, typename X, typename Y>
int turn(const Point& a, const Point& b, const Point& c, double tolerance, X x, Y y) {
    const double abx = x(b) - x(a), aby = y(b) - y(a);
    const double length = std::hypot(abx, aby);
    // The cross product over the length of ab is the distance of c from that line: for a (0,0), b
    // (4,0) and c (1,3) it is 12 / 4 = 3. When a and b coincide this is 0 / 0, and the negated
    // test below turns the NaN into 0.
    const double offset = cross(abx, aby, x(c) - x(a), y(c) - y(a)) / length;
    if (!(std::abs(offset) > tolerance))
        return 0;
    return offset > 0 ? 1 : -1;
}

int imageTurn(const ImagePoint& a, const ImagePoint& b, const ImagePoint& c) {
    return turn(
        a, b, c, underlayTolerance::imagePixels, [](const ImagePoint& p) { return p.x; },
        [](const ImagePoint& p) { return p.y; });
}
int groundTurn(const GroundPoint& a, const GroundPoint& b, const GroundPoint& c) {
    return turn(
        a, b, c, underlayTolerance::groundScene(), [](const GroundPoint& p) { return p.x; },
        [](const GroundPoint& p) { return p.z; });
}

std::string pinName(std::size_t i) {
    return "pin " + std::to_string(i + 1);
}

// The reason the pins cannot place the image, or empty.
std::string pinProblem(const Underlay& underlay) {
    // The checks build on one another: single pins, then pairs, then threes, then the ring of
    // four. The first problem found is the one reported.
    const std::vector<UnderlayPin>& pins = underlay.pins;
    if (pins.size() > mostUnderlayPins)
        return "an underlay has at most " + std::to_string(mostUnderlayPins) + " pins";
    for (std::size_t i = 0; i < pins.size(); ++i) {
        const ImagePoint& p = pins[i].image;
        // This must precede the range tests: comparisons with NaN are false, so they would let it
        // through.
        if (!finite(p) || !finite(pins[i].ground))
            return pinName(i) + " is not a finite point";
        if (std::abs(pins[i].ground.x - fieldSpace::centreX) > farthestUnderlayPin ||
            std::abs(pins[i].ground.z - fieldSpace::centreZ) > farthestUnderlayPin)
            return pinName(i) + " lies too far from the field";
        // A pin exactly on the image's edge is accepted.
        if (p.x < 0 || p.y < 0 || p.x > underlay.imageWidth || p.y > underlay.imageHeight)
            return pinName(i) + " lies outside the image";
    }
    for (std::size_t i = 0; i < pins.size(); ++i)
        for (std::size_t j = i + 1; j < pins.size(); ++j) {
            const std::string both = pinName(i) + " and " + pinName(j);
            // Two pins at one spot would leave the two-pin fit dividing by zero.
            if (distanceInImage(pins[i].image, pins[j].image) <= underlayTolerance::imagePixels)
                return both + " are at the same point of the image";
            if (distanceOnGround(pins[i].ground, pins[j].ground) <=
                underlayTolerance::groundScene())
                return both + " are at the same point of the field";
        }
    // One or two distinct pins cannot lie badly, so they need no further test.
    if (pins.size() < 3)
        return {};
    for (std::size_t i = 0; i < pins.size(); ++i)
        for (std::size_t j = i + 1; j < pins.size(); ++j)
            for (std::size_t k = j + 1; k < pins.size(); ++k) {
                const std::string three =
                    pinName(i) + ", " + pinName(j) + " and " + pinName(k) + " lie on a line";
                // Three pins on a line say nothing about the direction across it, so the linear
                // system behind the fit would have no single solution.
                if (imageTurn(pins[i].image, pins[j].image, pins[k].image) == 0)
                    return three + " in the image";
                if (groundTurn(pins[i].ground, pins[j].ground, pins[k].ground) == 0)
                    return three + " on the field";
            }
    if (pins.size() == 4) {
        // Round the quadrilateral the image points make (in whatever order they
        // were pinned): every corner turns the same way, in the image and on the
        // field alike, or the map would fold it.
        double cx = 0, cy = 0;
        for (const UnderlayPin& pin : pins) {
            cx += pin.image.x / 4;
            cy += pin.image.y / 4;
        }
        std::array<std::size_t, 4> round{0, 1, 2, 3};
        // Sorting by angle about the mean point recovers the ring from any pinning order: (0,0),
        // (10,10), (10,0), (0,10) have angles -135, 45, -45 and 135 degrees about (5,5), which
        // gives the order 0, 2, 1, 3.
        std::sort(round.begin(), round.end(), [&](std::size_t i, std::size_t j) {
            return std::atan2(pins[i].image.y - cy, pins[i].image.x - cx) <
                   std::atan2(pins[j].image.y - cy, pins[j].image.x - cx);
        });
        const int sense =
            imageTurn(pins[round[0]].image, pins[round[1]].image, pins[round[2]].image);
        for (std::size_t i = 0; i < 4; ++i) {
            const UnderlayPin &a = pins[round[i]], &b = pins[round[(i + 1) % 4]],
                              &c = pins[round[(i + 2) % 4]];
            // A pin inside the triangle of the other three makes one corner turn the other way.
            // Because the ground must share the image's sense, four pins cannot mirror the
            // picture, while three may.
            if (imageTurn(a.image, b.image, c.image) != sense ||
                groundTurn(a.ground, b.ground, c.ground) != sense)
                return "the four pins do not go round the image and the field the same way (a "
                       "convex quadrilateral each): the image would fold";
        }
    }
    return {};
}

Matrix fitOnField(const Underlay& underlay, const FieldDimensions& d) {
    const double unit = sceneLengthOfUnit(d);
    const double length = d.fieldLength * unit, width = d.fieldWidth * unit;
    const double w = underlay.imageWidth, h = underlay.imageHeight;
    const bool upright = w >= h;
    // The smaller ratio keeps the whole picture on the field with its proportions: 1000 by 500
    // pixels on a field of 150 by 120 scene lengths gives min(0.15, 0.24) = 0.15, so it covers 150
    // by 75. A square image counts as upright.
    const double scale =
        upright ? std::min(length / w, width / h) : std::min(length / h, width / w);
    // A tall image is turned a quarter counter-clockwise as seen from above, its
    // top to the field's -x end; never mirrored.
    const double a = upright ? scale : 0, b = upright ? 0 : scale;
    // For a tall image, ground x grows with image y and ground z falls as image x grows. The
    // determinant is scale squared in both cases, so neither one mirrors.
    const double c = upright ? 0 : -scale, e = upright ? scale : 0;
    // The shift puts the image's middle, (w / 2, h / 2), on the field's centre.
    const double tx = fieldSpace::centreX - (a * w / 2 + b * h / 2);
    const double tz = fieldSpace::centreZ - (c * w / 2 + e * h / 2);
    return {a, b, tx, c, e, tz, 0, 0, 1};
}

Matrix moved(Matrix m, const UnderlayPin& pin) {
    const GroundPoint now = Homography{m}.map(pin.image);
    // Adding to the shift alone moves the point by exactly that much only because the last row is
    // 0, 0, 1; a perspective map would divide it. Scale and turn stay as fitted.
    m[2] += pin.ground.x - now.x;
    m[5] += pin.ground.z - now.z;
    return m;
}

// Moved, turned and scaled alike in both directions: as complex numbers,
// ground = k · image + t.
Matrix similarity(const UnderlayPin& p, const UnderlayPin& q) {
    const double dx = q.image.x - p.image.x, dy = q.image.y - p.image.y;
    const double gx = q.ground.x - p.ground.x, gz = q.ground.z - p.ground.z;
    const double norm = dx * dx + dy * dy;
    // This is k = ground step times the conjugate of the image step, over its squared length. An
    // image step of (0,10) and a ground step of (5,0) give k = -0.5i: half a scene length a pixel,
    // and a quarter turn.
    const double kr = (gx * dx + gz * dy) / norm, ki = (gz * dx - gx * dy) / norm;
    // The shift is chosen so that the first pin lands on its ground point; k then carries the
    // second to its own.
    return {kr, -ki, p.ground.x - (kr * p.image.x - ki * p.image.y),
            ki, kr,  p.ground.z - (ki * p.image.x + kr * p.image.y),
            0,  0,   1};
}

std::optional<Matrix> affine(const std::vector<UnderlayPin>& pins) {
    Matrix m{0, 0, 0, 0, 0, 0, 0, 0, 1};
    // Ground x and ground z are solved separately, each with three unknowns from the three pins.
    // The last row stays 0, 0, 1, so parallel lines stay parallel.
    for (int row = 0; row < 2; ++row) {
        std::array<std::array<double, 4>, 3> rows{};
        for (std::size_t i = 0; i < 3; ++i)
            rows[i] = {pins[i].image.x, pins[i].image.y, 1,
                       row == 0 ? pins[i].ground.x : pins[i].ground.z};
        std::array<double, 3> x{};
        if (!solve<3>(rows, x))
            return std::nullopt;
        std::copy(x.begin(), x.end(), m.begin() + 3 * row);
    }
    return m;
}

// The homography of four pairs, with its last entry 1. The image is centred
// and scaled first so that the system is well conditioned whatever its size.
std::optional<Matrix> projective(const std::vector<UnderlayPin>& pins, const Underlay& underlay) {
    const double s = std::max(underlay.imageWidth, underlay.imageHeight);
    const double cx = underlay.imageWidth / 2, cy = underlay.imageHeight / 2;
    const GroundPoint centre = {fieldSpace::centreX, fieldSpace::centreZ};
    std::array<std::array<double, 9>, 8> rows{};
    for (std::size_t i = 0; i < 4; ++i) {
        // Pins within the image get coordinates from -0.5 to 0.5 here, whatever its size in
        // pixels.
        const double x = (pins[i].image.x - cx) / s, y = (pins[i].image.y - cy) / s;
        const double u = pins[i].ground.x - centre.x, v = pins[i].ground.z - centre.z;
        // Comes from u = (h0·x + h1·y + h2) / (h6·x + h7·y + 1) multiplied out, which makes it
        // linear in the eight unknowns. The next row does the same for v.
        rows[2 * i] = {x, y, 1, 0, 0, 0, -u * x, -u * y, u};
        rows[2 * i + 1] = {0, 0, 0, x, y, 1, -v * x, -v * y, v};
    }
    std::array<double, 8> h{};
    if (!solve<8>(rows, h))
        return std::nullopt;
    // The fixed 1 is the divisor at the image's middle, the origin of the normalised coordinates.
    // The matrix returned below generally has another last entry.
    const Matrix normalised{h[0], h[1], h[2], h[3], h[4], h[5], h[6], h[7], 1};
    // Undo the image's normalisation (T) and the ground's shift (G): G⁻¹·H·T.
    const Matrix t{1 / s, 0, -cx / s, 0, 1 / s, -cy / s, 0, 0, 1};
    const Matrix g{1, 0, centre.x, 0, 1, centre.z, 0, 0, 1};
    return multiplied(g, multiplied(normalised, t));
}

// Scaled so that the pins stand in front of the horizon (w > 0).
Matrix facingForward(Matrix m, const std::vector<UnderlayPin>& pins) {
    const ImagePoint p = pins.front().image;
    // Negating all nine entries leaves every mapped point where it was, since the division cancels
    // the sign; only the sign of w changes.
    if (m[6] * p.x + m[7] * p.y + m[8] < 0)
        for (double& v : m)
            v = -v;
    return m;
}

} // namespace

GroundPoint Homography::map(const ImagePoint& p) const {
    // With up to three pins w is 1 throughout; with four it can vary over the image, which is what
    // makes the perspective.
    const double w = m[6] * p.x + m[7] * p.y + m[8];
    return {(m[0] * p.x + m[1] * p.y + m[2]) / w, (m[3] * p.x + m[4] * p.y + m[5]) / w};
}

std::optional<ImagePoint> Homography::unmap(const GroundPoint& p) const {
    // The adjugate is the inverse up to a scale, which the division drops.
    const Matrix inverse{
        m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8], m[1] * m[5] - m[2] * m[4],
        m[5] * m[6] - m[3] * m[8], m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
        m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7], m[0] * m[4] - m[1] * m[3]};
    const double det = m[0] * inverse[0] + m[1] * inverse[3] + m[2] * inverse[6];
    const double w = inverse[6] * p.x + inverse[7] * p.z + inverse[8];
    // The true inverse is the adjugate over the determinant, so w / det is its real divisor and is
    // what the limit bounds. A ground point that maps to infinity in the image gives nothing.
    if (!std::isfinite(det) || det == 0 || !(std::abs(w) > 1e-12 * std::abs(det)))
        return std::nullopt;
    const ImagePoint image{(inverse[0] * p.x + inverse[1] * p.z + inverse[2]) / w,
                           (inverse[3] * p.x + inverse[4] * p.z + inverse[5]) / w};
    if (!finite(image))
        return std::nullopt;
    return image;
}

std::optional<Homography> placementOf(const Underlay& underlay, const FieldDimensions& dimensions,
                                      std::string& error) {
    // `error` is written only on failure; on success the caller's text is left as it was.
    const double w = underlay.imageWidth, h = underlay.imageHeight;
    if (!std::isfinite(w) || !std::isfinite(h) || !(w > 0) || !(h > 0) || w > largestUnderlaySide ||
        h > largestUnderlaySide) {
        error = "The underlay's image size is not known.";
        return std::nullopt;
    }
    // Required for any number of pins, though only the fits with none or one read the field's
    // size.
    if (dimensions.fieldLength == 0 || dimensions.fieldWidth == 0 || !(dimensions.unitScale > 0)) {
        error = "The field has no size to lay the underlay on.";
        return std::nullopt;
    }
    if (std::string problem = pinProblem(underlay); !problem.empty()) {
        // The reasons start in lower case and are capitalised here to follow the colon. The cast
        // is needed because toupper is undefined for negative characters.
        problem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(problem[0])));
        error = "The underlay cannot be placed: " + problem + ".";
        return std::nullopt;
    }
    const std::vector<UnderlayPin>& pins = underlay.pins;
    std::optional<Matrix> m;
    // Each pin fixes two numbers, so each further pin frees two more: a shift has 2, a similarity
    // 4, an affine map 6 and a homography 8.
    switch (pins.size()) {
    case 0:
        m = fitOnField(underlay, dimensions);
        break;
    case 1:
        m = moved(fitOnField(underlay, dimensions), pins[0]);
        break;
    case 2:
        m = similarity(pins[0], pins[1]);
        break;
    case 3:
        m = affine(pins);
        break;
    default:
        if ((m = projective(pins, underlay)))
            m = facingForward(*m, pins);
        break;
    }
    // Covers both a system without a single solution and arithmetic that overflowed.
    if (!m || !std::all_of(m->begin(), m->end(), [](double v) { return std::isfinite(v); })) {
        error = "The underlay cannot be placed: its pins give no map from the image to the field.";
        return std::nullopt;
    }
    // A photo's map may bend the picture past the horizon: drawn, it would fold
    // back over the field from infinitely far away.
    const auto corners = imageCornersOnGround(underlay, Homography{*m});
    // This applies to every kind of map, not just perspective: two pins 10 pixels but 100 scene
    // lengths apart stretch a 1000-pixel side to 10,000, refused if a corner passes the limit.
    const bool near = corners && std::all_of(corners->begin(), corners->end(), [](auto& c) {
                          return std::abs(c.x - fieldSpace::centreX) <= farthestUnderlayPin &&
                                 std::abs(c.z - fieldSpace::centreZ) <= farthestUnderlayPin;
                      });
    if (!near) {
        error = "The underlay cannot be placed: its pins would stretch the picture past the "
                "horizon. Pin points nearer the picture's corners.";
        return std::nullopt;
    }
    return Homography{*m};
}

std::array<GroundPoint, 4> fieldCorners(const FieldDimensions& dimensions) {
    const double unit = sceneLengthOfUnit(dimensions);
    // Half sizes, measured from the centre: 100 by 60 units of length 1 give 50 and 30. The
    // corners go round the field from the one at -x and -z, so joining them in order draws its
    // border without crossing.
    const double x = dimensions.fieldLength * unit / 2, z = dimensions.fieldWidth * unit / 2;
    const double cx = fieldSpace::centreX, cz = fieldSpace::centreZ;
    return {GroundPoint{cx - x, cz - z}, GroundPoint{cx + x, cz - z}, GroundPoint{cx + x, cz + z},
            GroundPoint{cx - x, cz + z}};
}
