/*
 * Runs the plan export from dialog to file: it builds what the dialog offers, takes the accepted
 * choice, fills in the lanes, breakout and underlay it asks for, and writes the sheet. The
 * dialog's page count goes through the same fillLanes() step as the written sheet, so both work
 * from the same options. A failed write ends the export with an error, while missing models or an
 * underlay that could not be drawn are reported after the file is written.
 */
#include "ui/PlanExport.h"

#include "editor/EditorParts.h"
#include "plan/BreakoutSources.h"
#include "plan/PlanWriter.h"
#include "plan/SheetSources.h"
#include "platform/Platform.h"
#include "ui/ExportPlanDialog.h"
#include "ui/LayoutFiles.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// Where the sheet goes at first: beside the layout when it has a file.
std::string folderOf(const EditorParts& editor) {
    const std::string& path = editor.document.path();
    return path.empty() ? layoutFolder()
                        : QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
}

// The lanes and the runs as the sheet draws them, when the choice asks for them.
void fillLanes(EditorParts& editor, PlanExportChoice& choice) {
    // The lanes and the breakout both get a mesh's triangles through this function. It refers to
    // the editor and is used only within this call.
    const TriangleSource solids = [&](const std::string& mesh) {
        return editor.shapes.solids.triangles(mesh);
    };
    if (choice.lanes)
        choice.options.lanes = sheetLanesOf(editor.document.layout(), solids);
    const std::vector<PlanPage>& pages = choice.options.pages;
    if (std::find(pages.begin(), pages.end(), PlanPage::Breakouts) != pages.end())
        choice.options.breakout =
            sheetBreakoutOf(editor.document.layout(), solids, editor.shapes.footprints);
}

} // namespace

void exportPlan(EditorParts& editor, QWidget* owner) {
    const Layout& layout = editor.document.layout();
    PlanExportOffer offer{folderOf(editor), editor.document.displayName(), !layout.lanes.empty(),
                          layout.underlay.has_value()};
    // Counts on a copy, because fillLanes() writes into the choice and the dialog's own must stay
    // as it is. The function refers to locals of exportPlan(), so it is good only while that runs.
    offer.pageCount = [&](const PlanExportChoice& asked) {
        PlanExportChoice counted = asked;
        fillLanes(editor, counted);
        return planPageCount(layout, counted.options, editor.shapes.footprints);
    };
    ExportPlanDialog dialog(offer, owner);
    // Cancelling leaves here, before the choice is remembered or anything is written.
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.remember();
    PlanExportChoice choice = dialog.choice();
    choice.options.layoutName = editor.document.displayName();
    // Done again for the accepted choice: the earlier fillings went into copies that are gone.
    fillLanes(editor, choice);
    std::string underlayWarning;
    if (choice.underlay)
        choice.options.underlay = sheetUnderlayOf(layout, underlayWarning);
    std::string error;
    SheetSummary summary;
    if (!writePlan(layout, choice.options, editor.shapes.footprints, choice.path, error,
                   &summary)) {
        showErrorBox("Failed To Export Plan: " + choice.path + " (" + error + ")");
        return;
    }
    editor.log("Exported The Plan");
    if (!summary.missingModels.empty())
        showErrorBox("The Plan Shows These Models As Crosses, No Field Kit Has Them: " +
                     joinedNames(summary.missingModels));
    // Asked for but empty means sheetUnderlayOf() gave nothing; the plan was still written, and
    // underlayWarning has the reason.
    if (choice.underlay && !choice.options.underlay)
        showErrorBox("The Plan Was Drawn Without The Underlay: " + underlayWarning);
}
