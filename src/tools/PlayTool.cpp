#include "tools/BunkerDrag.h"
#include "tools/ToolSet.h"

#include "model/FieldCoordinates.h"
#include "platform/Platform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A press this close to a player, a waypoint or a run (in the layout's unit,
// on the ground) takes it.
constexpr double reachUnits = 1.5;
// The cursor held still this long during a run's drag leaves a waypoint where it rested.
constexpr std::uint32_t waypointPauseMs = 400;

double groundGap(const Vec3& a, const Vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

double distanceToLeg(const Vec3& p, const Vec3& a, const Vec3& b) {
    const double dx = b.x - a.x, dz = b.z - a.z;
    const double lengthSquared = dx * dx + dz * dz;
    double t = lengthSquared > 0 ? ((p.x - a.x) * dx + (p.z - a.z) * dz) / lengthSquared : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.z - (a.z + t * dz));
}

// A press on a player and a drag draws its run anew: each pause leaves a
// waypoint, and the release ends it behind the bunker there (on its cover
// side) or at the release point on open ground. A press on a waypoint drags
// it; a click selects the player or run there, or none.
class PlayTool : public Tool {
public:
    using Tool::Tool;

    void press(const PointerEvent& event) override {
        mode = Mode::Click;
        pressedAt = event.at;
        era = context.plays.gestureEra();
        const auto ground = groundAt(event.at, true);
        if (!ground)
            return;
        if (takeWaypointAt(*ground))
            return;
        if (const Player* player = playerAt(*ground)) {
            mode = Mode::RunPending;
            drawn = *player;
            drawn.waypoints.clear();
            drawn.cover.reset();
        }
    }

    void drag(const PointerEvent& event) override {
        // Another layout came while the button was down: its players are not these.
        if (era != context.plays.gestureEra())
            mode = Mode::Click;
        const auto ground = groundAt(event.at, event.ctrl);
        if (!ground) {
            // Off the ground no waypoint is taken, and a pause there leaves none
            // where the cursor last was on it.
            if (mode == Mode::Drawing) {
                lastStep = platform().tickMs();
                refuse(offFieldRefusal);
            }
            return;
        }
        // A run begins once the cursor leaves the player it was pressed on:
        // a click that jitters keeps the run.
        if (mode == Mode::RunPending && groundGap(drawn.start, *ground) <= reach())
            return;
        if (mode == Mode::Waypoint)
            moveWaypointTo(*ground);
        else if (mode == Mode::RunPending || mode == Mode::Drawing)
            drawTo(event.at, *ground);
    }

    bool keepsReading() const override { return true; }

    void release(const PointerEvent& event) override {
        const Mode ended = std::exchange(mode, Mode::Click);
        if (era != context.plays.gestureEra())
            return context.plays.endDrawing();
        if (ended == Mode::Drawing)
            endRunAt(event.at, event.ctrl);
        else if (ended != Mode::Waypoint)
            selectAt(pressedAt);
        context.plays.endDrawing();
    }

private:
    enum class Mode { Click, RunPending, Drawing, Waypoint };

    double reach() const {
        return reachUnits * sceneLengthOfUnit(context.document.layout().dimensions);
    }

    std::optional<Vec3> groundAt(ViewPoint at, bool free) const {
        const auto ground = context.picking.planePointAt(at);
        if (!ground)
            return std::nullopt;
        return snappedUnless(free, Vec3{ground->x, 0, ground->z}, context);
    }

    const Player* playerAt(const Vec3& ground) const {
        const Player* nearest = nullptr;
        double best = reach();
        for (const Player& player : context.document.players())
            if (const double gap = groundGap(player.start, ground); gap <= best) {
                best = gap;
                nearest = &player;
            }
        return nearest;
    }

    bool takeWaypointAt(const Vec3& ground) {
        double best = reach();
        for (const Player& player : context.document.players())
            for (std::size_t i = 0; i < player.waypoints.size(); ++i)
                if (const double gap = groundGap(player.waypoints[i], ground); gap <= best) {
                    best = gap;
                    mode = Mode::Waypoint;
                    drawn = player;
                    waypoint = i;
                }
        if (mode == Mode::Waypoint)
            context.document.setSelectedPlayer(drawn.id);
        return mode == Mode::Waypoint;
    }

    // Told in the status bar; the player's run stays as it was.
    void refuse(const std::string& why) { context.readout.setActivity(why); }

    std::string reading(const Player& player) { return context.plays.readingOf(player); }

    void moveWaypointTo(const Vec3& ground) {
        Player moved = drawn;
        moved.waypoints[waypoint] = ground;
        if (const std::string why = context.plays.refusalOf(moved); !why.empty())
            return refuse(why);
        drawn = moved;
        keep(QStringLiteral("Move Waypoint"), moved, context.latestGesture());
    }

    // The run so far, to the cursor or behind the bunker under it.
    Player tentative(ViewPoint at, const Vec3& ground) const {
        Player shown = drawn;
        if (const auto bunker = context.picking.bunkerAt(at))
            shown.cover = bunker;
        else
            shown.waypoints.push_back(ground);
        return shown;
    }

    void drawTo(ViewPoint at, const Vec3& ground) {
        const std::uint32_t now = platform().tickMs();
        if (mode == Mode::Drawing && now >= lastStep + waypointPauseMs)
            addWaypoint(lastPoint);
        mode = Mode::Drawing;
        lastStep = now;
        lastPoint = ground;
        const Player shown = tentative(at, ground);
        context.plays.drawRun(shown);
        if (refusal.empty())
            context.readout.setPlayerReading(shown.id, reading(shown));
    }

    void addWaypoint(const Vec3& point) {
        if (!drawn.waypoints.empty() && groundGap(drawn.waypoints.back(), point) == 0)
            return;
        Player longer = drawn;
        longer.waypoints.push_back(point);
        refusal = context.plays.refusalOf(longer);
        if (refusal.empty())
            drawn = std::move(longer);
        else
            refuse(refusal);
    }

    void endRunAt(ViewPoint at, bool free) {
        const auto ground = groundAt(at, free);
        Player ended = ground ? tentative(at, *ground) : drawn;
        if (const std::string why = context.plays.refusalOf(ended); !why.empty())
            return refuse(why);
        keep(QStringLiteral("Draw Run"), ended, 0);
        context.document.setSelectedPlayer(ended.id);
        context.readout.setPlayerReading(ended.id, reading(ended));
        refusal.clear();
    }

    void keep(const QString& text, const Player& player, std::uint32_t gesture) {
        std::vector<Player> players = context.document.players();
        for (Player& kept : players)
            if (kept.id == player.id)
                kept = player;
        context.document.setPlayers(text, std::move(players), gesture);
    }

    // The player there, else the one whose run passes there, else none.
    void selectAt(ViewPoint at) {
        LayoutDocument& document = context.document;
        std::optional<PlayerId> chosen;
        if (const auto ground = groundAt(at, true)) {
            if (const Player* player = playerAt(*ground))
                chosen = player->id;
            else
                chosen = runAt(*ground);
        }
        document.setSelectedPlayer(chosen);
        const Player* player = chosen ? document.findPlayer(*chosen) : nullptr;
        if (player)
            context.readout.setPlayerReading(player->id, reading(*player));
        else
            context.readout.setActivity({});
    }

    std::optional<PlayerId> runAt(const Vec3& ground) const {
        std::optional<PlayerId> nearest;
        double best = reach();
        for (const PlayStudy::ShownRun& shown : context.plays.shownRuns())
            for (std::size_t i = 1; i < shown.run.points.size(); ++i)
                if (const double gap =
                        distanceToLeg(ground, shown.run.points[i - 1], shown.run.points[i]);
                    gap <= best) {
                    best = gap;
                    nearest = shown.player.id;
                }
        return nearest;
    }

    Mode mode = Mode::Click;
    ViewPoint pressedAt;
    std::uint32_t era = 0;
    // The player as the gesture changes it: its run being drawn, or its waypoint moved.
    Player drawn;
    std::size_t waypoint = 0;
    std::uint32_t lastStep = 0;
    Vec3 lastPoint;
    // Why the last waypoint was refused; the status bar keeps it until the run ends.
    std::string refusal;
};

} // namespace

std::unique_ptr<Tool> makePlayTool(ToolContext& context) {
    return std::make_unique<PlayTool>(context);
}
