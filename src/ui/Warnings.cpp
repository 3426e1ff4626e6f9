#include "ui/Warnings.h"

#include "editor/EditorParts.h"

LayoutWarnings checkLayout(EditorParts& editor, FootprintSource& footprints) {
    const Layout& layout = editor.document.layout();
    // Without an engine no model can be read: nothing to check.
    if (!editor.scene.engineRoot()) {
        return {};
    }
    const LayoutWarnings warnings = findWarnings(layout, [&](const std::string& mesh) -> const std::vector<Vec3>* {
        const Footprint* footprint = footprints.footprint(mesh);
        return footprint ? &footprint->outline : nullptr;
    });
    std::vector<std::vector<Vec3>> marks;
    for (const Bunker& bunker : layout.bunkers())
        if (warnings.offField.count(bunker.id) || warnings.overlapping.count(bunker.id))
            if (const Footprint* footprint = footprints.footprint(bunker.mesh))
                marks.push_back(placedOutline(footprint->outline, poseOf(bunker)));
    editor.scene.showWarningMarks(marks);
    return warnings;
}
