#include "ui/Warnings.h"

#include "editor/EditorParts.h"

namespace {

// Rings drawn this far outside a footprint (scene lengths), so that the bunker does not hide them.
constexpr float markMargin = 1.5f;

void addMarks(const Footprint& footprint, const BunkerPose& pose, bool light,
              std::vector<WarningMark>& marks) {
    // A model seen only edge on covers no ground: its outline is ringed instead.
    const GroundShape placed = footprint.ground.empty()
                                   ? GroundShape{placedOutline(footprint.outline, pose)}
                                   : placedGround(footprint.ground, pose);
    for (std::vector<Vec3>& ring : offsetGround(placed, markMargin))
        marks.push_back({std::move(ring), light});
}

} // namespace

LayoutWarnings checkLayout(EditorParts& editor, FootprintSource& footprints) {
    const Layout& layout = editor.document.layout();
    // Without an engine no model can be read: nothing to check.
    if (!editor.scene.engineRoot()) {
        return {};
    }
    const LayoutWarnings warnings =
        findWarnings(layout, [&](const std::string& mesh) -> const GroundShape* {
            const Footprint* footprint = footprints.footprint(mesh);
            return footprint ? &footprint->ground : nullptr;
        });
    std::vector<WarningMark> marks;
    for (const Bunker& bunker : layout.bunkers()) {
        const bool strong =
            warnings.offField.count(bunker.id) || warnings.overlapping.count(bunker.id);
        if (!strong && !warnings.overLine.count(bunker.id))
            continue;
        if (const Footprint* footprint = footprints.footprint(bunker.mesh))
            addMarks(*footprint, poseOf(bunker), !strong, marks);
    }
    editor.scene.showWarningMarks(marks);
    return warnings;
}
