#include "ui/Warnings.h"

#include "plan/EngineFootprints.h"
#include "plan/EngineSolids.h"
#include "view/EditorApp.h"

#include <OgreResourceGroupManager.h>

FootprintSource& editorFootprints() {
    static EngineFootprints footprints(Ogre::RGN_DEFAULT);
    return footprints;
}

EngineSolids& editorSolids() {
    static EngineSolids solids(Ogre::RGN_DEFAULT);
    return solids;
}

LayoutWarnings checkLayout(EditorApp& editor) {
    const Layout& layout = editor.document.layout();
    // Without an engine no model can be read: nothing to check.
    if (!editor.engineRoot()) {
        return {};
    }
    FootprintSource& footprints = editorFootprints();
    const LayoutWarnings warnings = findWarnings(layout, [&](const std::string& mesh) -> const std::vector<Vec3>* {
        const Footprint* footprint = footprints.footprint(mesh);
        return footprint ? &footprint->outline : nullptr;
    });
    std::vector<std::vector<Vec3>> marks;
    for (const Bunker& bunker : layout.bunkers())
        if (warnings.offField.count(bunker.id) || warnings.overlapping.count(bunker.id))
            if (const Footprint* footprint = footprints.footprint(bunker.mesh))
                marks.push_back(placedOutline(footprint->outline, poseOf(bunker)));
    editor.showWarningMarks(marks);
    return warnings;
}
