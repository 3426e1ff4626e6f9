/*
 * Flattens the runs and their exposures into rows for the side list. An exposure belongs to the
 * run whose index in `breakout.runs` it carries, and one whose index matches no run gives no row.
 */
#include "plan/BreakoutList.h"

std::vector<SideListRow> breakoutListOf(const SheetBreakout& breakout) {
    std::vector<SideListRow> rows;
    for (std::size_t i = 0; i < breakout.runs.size(); ++i) {
        const SheetRun& run = breakout.runs[i];
        rows.push_back({QString::fromStdString(run.player), QString::fromStdString(run.text)});
        bool exposed = false;
        for (const SheetExposure& exposure : breakout.exposures)
            if (exposure.run == i) {
                rows.push_back({QString(), QString::fromStdString(exposure.text)});
                exposed = true;
            }
        if (!exposed)
            rows.push_back({QString(), QStringLiteral("never exposed")});
    }
    return rows;
}
