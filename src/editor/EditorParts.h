#pragma once

#include "files/RecoveryCopies.h"
#include "kits/KitShelf.h"
#include "log/LogFile.h"
#include "shapes/ModelShapes.h"
#include "shell/AppPaths.h"
#include "shell/Waits.h"
#include "tools/ToolContext.h"
#include "view/SceneView.h"
#include "view/SightLineOverlay.h"
#include "view/UnderlayPictures.h"

// The parts of one editor, each owned here once, in the order they are made:
// where the program lives and its log, the document, what the tools leave for
// the views, the kits and the models' shapes, the scene view of them all, and
// the layout's files. The application and
// the tests own one and hand each part to what works with it; nothing here acts.
struct EditorParts {
    AppPaths paths;
    LogFile logFile{"Tarvex.log", true, true, "Tarvex", false, false, &paths.writable};
    DeliberateWaits waits;
    LayoutDocument document;
    EditState edits{document};
    KitShelf kits{paths};
    // The models' footprints and solids, each read once from the engine.
    ModelShapes shapes;
    SceneView scene{document, edits.tapes, edits.lanes, edits.plays, paths, logFile, waits};
    // The traced picture, read for the scene.
    UnderlayPictures underlay{document, scene};
    // The opponents who see each other at the timeline's moment.
    SightLineOverlay sightLines{scene, edits.plays, edits.moment};
    // The layout's files and the copies that outlive a lost session.
    FieldFiles files{document, kits, paths, waits, logFile, SceneSync::canShow};
    RecoveryCopies recovery{files, paths, logFile};

    // One stamped entry of the log.
    void log(const char* text) { logFile.writeEntry(text, true); }
};
