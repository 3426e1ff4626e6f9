#pragma once

#include "model/Play.h"

#include <QDockWidget>

#include <optional>
#include <string>

struct EditorParts;
class QTreeWidget;
class TimelineBar;

// The Breakouts panel: every run with its player, arrival and cover bunker,
// under each the stretches where it is exposed, and the timeline below them.
// Its rows follow the play as studied; choosing one chooses its player, whose
// eyes First Person can look from at the timeline's moment.
class BreakoutsPanel : public QDockWidget {
public:
    BreakoutsPanel(EditorParts& editor, QWidget* parent);

    QTreeWidget* runList() const { return runs; }
    TimelineBar* timeline() const { return timelineBar; }
    // The player of the chosen row (or of an exposure under it).
    std::optional<PlayerId> chosenPlayer() const;
    // First Person from the chosen player's eyes at the moment; false with none.
    bool lookFromChosen();
    // The rows made again from the play as studied.
    void refresh();

private:
    std::string coverNameOf(BunkerId id) const;
    std::string nameOf(PlayerId id) const;
    void showRowMenu(const QPoint& at);

    EditorParts& editor;
    QTreeWidget* runs = nullptr;
    TimelineBar* timelineBar = nullptr;
};
