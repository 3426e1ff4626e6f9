/*
 * Stands in for picking, camera control and model choice, so that tools can be tested with simple
 * arithmetic in place of a rendered scene. Picking calls turn view points into ground points and
 * search the bunkers of the document. Camera and band calls only record what was asked, for a test
 * to read afterwards, and the public fields also let a test set up the answers.
 */
#pragma once

#include "tools/ToolContext.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

// A view straight down on the ground: view point (x, y) is the scene point
// (1100 + 300x, 0, 1100 + 300y), so the field's centre (1250, 1250) is the
// view's. A bunker is hit within `reach` of its centre. No engine.
class PickingStandIn : public ScenePicking, public ViewControl, public ModelChoice {
public:
    // Keeps a reference, so the document must outlive this object; changes to its layout show in
    // the next pick.
    explicit PickingStandIn(const LayoutDocument& document) : document(document) {}

    // The two conversions are inverses: view (0.5, 0.5) gives ground 1100 + 150 = 1250, and 1250
    // gives back 0.5.
    static Vec3 groundOf(ViewPoint at) { return {1100 + 300 * at.x, 0, 1100 + 300 * at.y}; }
    static ViewPoint viewOf(float x, float z) { return {(x - 1100) / 300, (z - 1100) / 300}; }

    std::optional<BunkerId> bunkerAt(ViewPoint at) override {
        const Vec3 ground = groundOf(at);
        // Where several bunkers are in reach, the first in the layout's order wins, not the
        // nearest.
        for (const Bunker& bunker : document.layout().bunkers())
            if (std::hypot(bunker.position.x - ground.x, bunker.position.z - ground.z) <= reach)
                return bunker.id;
        return std::nullopt;
    }
    std::optional<Vec3> groundPointAt(ViewPoint at) override {
        // Affects this call only: planePointAt still answers, as a plane has no edge to miss.
        if (noGround)
            return std::nullopt;
        return groundOf(at);
    }
    std::optional<Vec3> planePointAt(ViewPoint at) override { return groundOf(at); }
    std::vector<BunkerId> bunkersInRect(ViewPoint a, ViewPoint b) override {
        // The corners may come in either order, as min and max sort them. A bunker counts by its
        // centre, edges included.
        const Vec3 from = groundOf(a), to = groundOf(b);
        std::vector<BunkerId> found;
        for (const Bunker& bunker : document.layout().bunkers())
            if (bunker.position.x >= std::min(from.x, to.x) &&
                bunker.position.x <= std::max(from.x, to.x) &&
                bunker.position.z >= std::min(from.z, to.z) &&
                bunker.position.z <= std::max(from.z, to.z))
                found.push_back(bunker.id);
        return found;
    }

    // Turns add up over calls; the second amount is not recorded.
    void rotateCamera(float dx, float) override { cameraTurned += dx; }
    void panView(ViewPoint from, ViewPoint to) override {
        panned.x += to.x - from.x;
        panned.y += to.y - from.y;
    }
    void zoomAt(ViewPoint at, float notches) override {
        // Keeps the latest point only, while the notches add up.
        zoomedAt = at;
        zoomed += notches;
    }
    void showSelectionBand(ViewPoint, ViewPoint) override { bandShown = true; }
    void hideSelectionBand() override { bandShown = false; }

    std::optional<std::string> chosenModel() const override { return chosen; }
    bool canShow(const std::string& mesh) const override { return mesh != "Unknown.mesh"; }

    const LayoutDocument& document;
    // In scene units: 5 of the 300 that the view spans, or about 0.017 in view coordinates.
    float reach = 5;
    bool noGround = false;
    float cameraTurned = 0;
    ViewPoint panned;
    ViewPoint zoomedAt;
    float zoomed = 0;
    bool bandShown = false;
    // Reset it to test a tool with no model chosen.
    std::optional<std::string> chosen = std::string("Can.mesh");
};
