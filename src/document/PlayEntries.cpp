/*
 * Writes players as JSON and reads them back, with points in the stored coordinates of the given
 * convention. Reading goes from list to entry to point: playersFrom hands its elements to
 * playerFrom, which checks numbers with wholeFrom and points with pointFrom and gives a complete
 * Player or a reason. The first refusal ends the reading, and its reason is joined to the entry's
 * number as the error. Both directions must agree on keys and on which of them may be absent.
 */
#include "document/PlayEntries.h"

#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

constexpr int largestTeam =
    *std::max_element(std::begin(playLimits::teamSizes), std::end(playLimits::teamSizes));
// The header spells the limit out as 20, so this ties it to the team sizes: a larger team stops
// the build until the header follows.
static_assert(playsFormat::mostPlayers == 2 * largestTeam);

// playerFrom compares against these same two words, so both places must change together.
const char* teamKey(Team team) {
    return team == Team::Home ? "home" : "away";
}

// The height is dropped here; pointFrom puts a stored 0 in its place.
QJsonObject pointObject(const Vec3& scene, const StoredConvention& convention) {
    const Vec3 stored = storedFromScene(scene, convention);
    return QJsonObject{{QStringLiteral("x"), stored.x}, {QStringLiteral("z"), stored.z}};
}

// A point kept as lanes' ends are, in the scene; nothing when it is not one.
std::optional<Vec3> pointFrom(const QJsonValue& value, const StoredConvention& convention) {
    // Anything but an object becomes an empty one, which then fails the number test.
    const QJsonObject object = value.toObject();
    const QJsonValue x = object.value(QStringLiteral("x")), z = object.value(QStringLiteral("z"));
    if (!x.isDouble() || !z.isDouble())
        return std::nullopt;
    const double sx = x.toDouble(), sz = z.toDouble();
    if (!std::isfinite(sx) || !std::isfinite(sz) || std::abs(sx) > 1e7 || std::abs(sz) > 1e7)
        return std::nullopt;
    return sceneFromStored({float(sx), 0, float(sz)}, convention);
}

std::optional<long long> wholeFrom(const QJsonValue& value, double least, double most) {
    // Text or a missing key gives NaN, which fails the range test because that is a negated
    // "inside". The range is tested before the cast, so the double fits the integer. With 1 to 10,
    // 7 passes, 7.5 differs from its floor and 0 is too small.
    const double n = value.toDouble(std::nan(""));
    if (!value.isDouble() || !(n >= least && n <= most) || n != std::floor(n))
        return std::nullopt;
    return static_cast<long long>(n);
}

std::string speedRange() {
    char text[64];
    std::snprintf(text, sizeof text, "%g to %g m/s", playLimits::slowestRun,
                  playLimits::fastestRun);
    return text;
}

// One entry, or the reason it is refused (after "entry N of the players ").
std::optional<Player> playerFrom(const QJsonObject& object, const StoredConvention& convention,
                                 std::size_t bunkerCount, std::string& reason) {
    Player player;
    const auto field = [&](const char* key) { return object.value(QLatin1String(key)); };
    const QString team = field("team").toString();
    const auto number = wholeFrom(field("number"), 1, largestTeam);
    const auto start = pointFrom(field("start"), convention);
    const std::string stance = field("stance").toString().toStdString();
    const double speed = field("speed").toDouble(std::nan(""));
    const QJsonValue waypoints = field("waypoints"), cover = field("cover");
    // The first failing test gives the reason; stanceFromKey also fills player.stance as it tests.
    // Ending without a reason means number and start hold values, which the dereferences below
    // rely on.
    if (team != QLatin1String("home") && team != QLatin1String("away"))
        reason = "is of neither team (home or away)";
    else if (!number)
        reason = "has no number from 1 to " + std::to_string(largestTeam);
    else if (!start)
        reason = "has no start point";
    else if (!stanceFromKey(stance.c_str(), player.stance))
        reason = "has no stance (standing, kneeling or prone)";
    else if (!field("speed").isDouble() ||
             !(speed >= playLimits::slowestRun && speed <= playLimits::fastestRun))
        reason = "runs at a speed outside " + speedRange();
    else if (!waypoints.isUndefined() && !waypoints.isArray())
        reason = "has waypoints that are not a list";
    else if (waypoints.toArray().size() > qsizetype(playLimits::mostWaypoints))
        reason = "has more than " + std::to_string(playLimits::mostWaypoints) + " waypoints";
    // The reason must arrive empty: text left from an earlier entry would refuse this one.
    if (!reason.empty())
        return std::nullopt;
    for (const QJsonValue& entry : waypoints.toArray()) {
        const std::optional<Vec3> point = pointFrom(entry, convention);
        if (!point) {
            // Counted from 1: after two good waypoints, the bad one is waypoint 3.
            reason = "has a waypoint " + std::to_string(player.waypoints.size() + 1) +
                     " that is not a point";
            return std::nullopt;
        }
        player.waypoints.push_back(*point);
    }
    // A missing cover means none, but a null is present and no number, so it is refused. Without
    // bunkers the range is 1 to 0 and no cover passes.
    if (!cover.isUndefined()) {
        const auto bunker = wholeFrom(cover, 1, double(bunkerCount));
        if (!bunker) {
            reason = "covers behind a bunker that is not one of the layout's " +
                     std::to_string(bunkerCount);
            return std::nullopt;
        }
        player.cover = static_cast<BunkerId>(*bunker);
    }
    player.team = team == QLatin1String("home") ? Team::Home : Team::Away;
    player.number = static_cast<int>(*number);
    player.start = *start;
    player.speedMetersPerSecond = speed;
    return player;
}

} // namespace

QJsonArray playersArray(const std::vector<Player>& players, const StoredConvention& convention) {
    QJsonArray list;
    for (const Player& player : players) {
        QJsonArray waypoints;
        for (const Vec3& point : player.waypoints)
            waypoints.append(pointObject(point, convention));
        QJsonObject entry{{QStringLiteral("team"), QString::fromUtf8(teamKey(player.team))},
                          {QStringLiteral("number"), player.number},
                          {QStringLiteral("start"), pointObject(player.start, convention)},
                          {QStringLiteral("stance"), QString::fromUtf8(stanceKey(player.stance))},
                          {QStringLiteral("speed"), player.speedMetersPerSecond},
                          {QStringLiteral("waypoints"), waypoints}};
        // Left out rather than written as null, which playerFrom would refuse.
        if (player.cover)
            entry.insert(QStringLiteral("cover"), static_cast<qint64>(*player.cover));
        list.append(entry);
    }
    return list;
}

// The vector should come in empty, since entry numbers, ids and the duplicate test all count what
// it already holds.
bool playersFrom(const QJsonValue& value, const StoredConvention& convention,
                 std::size_t bunkerCount, std::vector<Player>& players, std::string& error) {
    if (value.isUndefined())
        return true;
    if (!value.isArray() || value.toArray().size() > qsizetype(playsFormat::mostPlayers)) {
        error = "the players are not a list of at most " + std::to_string(playsFormat::mostPlayers);
        return false;
    }
    for (const QJsonValue& entry : value.toArray()) {
        const std::string name = "entry " + std::to_string(players.size() + 1) + " of the players ";
        std::string reason;
        std::optional<Player> player =
            playerFrom(entry.toObject(), convention, bunkerCount, reason);
        // Numbers are unique within a team only: home 3 and away 3 stand together, a second home 3
        // is refused.
        if (player && std::any_of(players.begin(), players.end(), [&](const Player& other) {
                return other.team == player->team && other.number == player->number;
            })) {
            reason = "has the number of another player of the team";
            player.reset();
        }
        if (!player) {
            error = name + reason;
            return false;
        }
        // Ids follow the list's order and are not written by playersArray, so saving and loading
        // can change them.
        player->id = static_cast<PlayerId>(players.size() + 1);
        players.push_back(std::move(*player));
    }
    return true;
}
