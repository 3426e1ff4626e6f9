/*
 * Shows the play's runs as a tree, with each run's exposures as child rows, above a timeline bar.
 * The study's changed signal rebuilds all the rows. Choosing a row makes its player the document's
 * selection, and a rebuild reads that selection back to choose the row again. The chosen player
 * and the timeline's moment together decide where First Person looks from.
 */
#include "ui/BreakoutsPanel.h"

#include "editor/EditorParts.h"
#include "ui/TimelineBar.h"
#include "view/PlayerEyes.h"

#include <QMenu>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace {

constexpr int playerRole = Qt::UserRole;
constexpr const char* separator = " \u00B7 ";

} // namespace

BreakoutsPanel::BreakoutsPanel(EditorParts& editor, QWidget* parent)
    : QDockWidget(QStringLiteral("Breakouts"), parent), editor(editor) {
    // Qt identifies a dock by its object name when a main window saves and restores its state, so
    // changing the name loses the saved place.
    setObjectName(QStringLiteral("breakoutsPanel"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    auto* body = new QWidget(this);
    runs = new QTreeWidget(body);
    runs->setObjectName(QStringLiteral("breakoutRuns"));
    runs->setAccessibleName(QStringLiteral("Runs"));
    runs->setHeaderHidden(true);
    runs->setColumnCount(1);
    runs->setContextMenuPolicy(Qt::CustomContextMenu);
    timelineBar = new TimelineBar(editor.edits.moment, body);
    auto* column = new QVBoxLayout(body);
    column->addWidget(runs, 1);
    column->addWidget(timelineBar);
    setWidget(body);

    connect(&editor.edits.plays, &PlayStudy::changed, this, &BreakoutsPanel::refresh);
    connect(runs, &QTreeWidget::customContextMenuRequested, this, &BreakoutsPanel::showRowMenu);
    // A row chosen selects its player in the view and Properties.
    connect(runs, &QTreeWidget::currentItemChanged, this,
            [this] { this->editor.document.setSelectedPlayer(chosenPlayer()); });
    // The signal reports only later changes, so the first rows are made here.
    refresh();
}

// A bunker without a label goes by its model's code; one no longer in the layout gives an empty
// name.
std::string BreakoutsPanel::coverNameOf(BunkerId id) const {
    const Bunker* bunker = editor.document.layout().find(id);
    if (!bunker)
        return {};
    return bunker->label.empty() ? modelCode(editor.kits, bunker->mesh) : bunker->label;
}

// Searches the shown runs, so a player without one gets an empty name.
std::string BreakoutsPanel::nameOf(PlayerId id) const {
    for (const PlayStudy::ShownRun& shown : editor.edits.plays.shownRuns())
        if (shown.player.id == id)
            return playerName(shown.player);
    return {};
}

void BreakoutsPanel::refresh() {
    // The chosen row is the selected player's, wherever it was selected.
    const std::optional<PlayerId> chosen = editor.document.selectedPlayer();
    // Clearing the tree and setting its current item both change the current row. Unblocked, the
    // clearing would reach the handler with no row chosen and drop the document's selection in the
    // middle of the rebuild.
    const QSignalBlocker quiet(runs);
    runs->clear();
    const PlayStudy& study = editor.edits.plays;
    for (const PlayStudy::ShownRun& shown : study.shownRuns()) {
        const std::string cover = shown.run.cover ? coverNameOf(*shown.run.cover) : std::string();
        auto* row =
            new QTreeWidgetItem(runs, {QString::fromStdString(playerName(shown.player) + separator +
                                                              runText(shown.run, cover))});
        row->setData(0, playerRole, shown.player.id);
        for (const Exposure& exposure : study.exposures())
            if (exposure.runner == shown.player.id) {
                auto* under = new QTreeWidgetItem(
                    row,
                    {QString::fromStdString(exposureText(exposure, nameOf(exposure.shooter)))});
                // The runner's id, not the shooter's: choosing an exposure selects the player who
                // is exposed.
                under->setData(0, playerRole, shown.player.id);
                under->setForeground(0, QColor(200, 20, 20));
            }
        // With no player selected the optional equals no id, and no row becomes current.
        if (chosen == shown.player.id)
            runs->setCurrentItem(row);
    }
    runs->expandAll();
    // A screen reader reads the rows as one text, a run and its exposures a line each.
    QStringList lines;
    // The iterator visits a run and then its children before the next run, so each exposure's line
    // follows its own run.
    for (QTreeWidgetItemIterator row(runs); *row; ++row)
        lines << (*row)->text(0);
    runs->setAccessibleDescription(lines.join(QLatin1Char('\n')));
}

std::optional<PlayerId> BreakoutsPanel::chosenPlayer() const {
    const QTreeWidgetItem* row = runs->currentItem();
    if (!row)
        return std::nullopt;
    return static_cast<PlayerId>(row->data(0, playerRole).toUInt());
}

// Also false when the chosen player is not among those the study places at the timeline's moment.
bool BreakoutsPanel::lookFromChosen() {
    const std::optional<PlayerId> chosen = chosenPlayer();
    if (!chosen)
        return false;
    const PlayStudy& study = editor.edits.plays;
    for (const PlayerAt& where : study.playersAt(editor.edits.moment.seconds()))
        if (where.id == *chosen) {
            lookFromPlayer(editor.scene, where, towardOpponents(where.team));
            return true;
        }
    return false;
}

// The point only decides whether and where a menu opens; the look itself goes from the tree's
// current row. Qt gives the point in the viewport's coordinates, hence the mapping through the
// viewport.
void BreakoutsPanel::showRowMenu(const QPoint& at) {
    if (!runs->itemAt(at))
        return;
    QMenu menu(this);
    QAction* look = menu.addAction(QStringLiteral("First Person From Here"));
    // Waits until the menu closes; dismissing it gives null, which is not the action, so nothing
    // happens.
    if (menu.exec(runs->viewport()->mapToGlobal(at)) == look)
        lookFromChosen();
}
