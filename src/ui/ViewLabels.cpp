#include "ui/ViewLabels.h"

#include "editor/EditorParts.h"
#include "model/FieldSpace.h"
#include "model/Units.h"
#include "ui/LabelSpace.h"

#include <QFontMetrics>
#include <QLabel>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace {

struct Reading {
    Vec3 middle;
    std::string text;
    const char* kind; // the label's accessible name
    const char* style;
    // A bunker's name stands on it and lets the mouse through to it; a
    // reading stands beside its middle.
    bool onBunker = false;
};

const char* tapeStyle = "QLabel { background: rgba(255, 243, 196, 230); color: black;"
                        " border: 1px solid rgb(230, 140, 0); padding: 0px 3px; }";
const char* clearLaneStyle = "QLabel { background: rgba(220, 250, 220, 230); color: black;"
                             " border: 1px solid rgb(30, 160, 50); padding: 0px 3px; }";
const char* placeholderStyle = "QLabel { background: rgba(255, 200, 150, 235); color: black;"
                               " border: 1px solid rgb(230, 90, 0); padding: 0px 3px; }";
const char* codeStyle = "QLabel { background: rgba(255, 255, 255, 215); color: black;"
                        " border: 1px solid rgb(90, 90, 90); padding: 0px 2px; }";
const char* bunkerLabelStyle = "QLabel { background: rgba(225, 238, 255, 230); color: black;"
                               " border: 1px solid rgb(40, 90, 200); padding: 0px 2px; }";
const char* blockedLaneStyle = "QLabel { background: rgba(255, 225, 225, 230); color: black;"
                               " border: 1px solid rgb(220, 30, 30); padding: 0px 3px; }";

const char* homeStyle = "QLabel { background: rgb(0, 114, 178); color: white;"
                        " border: 1px solid white; padding: 0px 2px; }";
const char* awayStyle = "QLabel { background: rgb(230, 159, 0); color: black;"
                        " border: 1px solid white; padding: 0px 2px; }";

Vec3 middleOf(const Vec3& a, const Vec3& b) {
    return {(a.x + b.x) / 2, 0, (a.z + b.z) / 2};
}

// Each player's name on its disc, and each exposed stretch's shooter at its middle.
void addPlayReadings(const PlayStudy& plays, const LayoutDocument& document,
                     std::vector<Reading>& found) {
    for (const PlayStudy::ShownRun& shown : plays.shownRuns())
        found.push_back({shown.player.start, playerName(shown.player), "Player",
                         shown.player.team == Team::Home ? homeStyle : awayStyle});
    for (const Exposure& exposure : plays.exposures()) {
        const Player* shooter = document.findPlayer(exposure.shooter);
        for (const PlayStudy::ShownRun& shown : plays.shownRuns())
            // A player who stays is seen where it stands: its disc says so, no stretch.
            if (shooter && shown.player.id == exposure.runner && !shown.drawing &&
                shown.run.lengthMeters > 0)
                found.push_back({positionAt(shown.run, shown.player,
                                            (exposure.fromSeconds + exposure.toSeconds) / 2),
                                 playerName(*shooter), "Exposed to", blockedLaneStyle});
    }
}

std::vector<Reading> readings(EditorParts& editor) {
    std::vector<Reading> found;
    for (const Measurement& tape : editor.edits.tapes.shown())
        found.push_back({middleOf(tape.from, tape.to),
                         measurementText(tape, editor.document.layout().dimensions), "Tape",
                         tapeStyle});
    for (const LaneStudy::ShownLane& shown : editor.edits.lanes.shownLanes())
        found.push_back({middleOf(shown.lane.from, shown.lane.to),
                         editor.edits.lanes.laneText(shown), "Lane",
                         shown.trace.blocked ? blockedLaneStyle : clearLaneStyle});
    addPlayReadings(editor.edits.plays, editor.document, found);
    // A bunker whose model no kit has carries the model's name, to find the kit by.
    for (BunkerId id : editor.scene.sceneSync.placeholders())
        if (const Bunker* bunker = editor.document.layout().find(id))
            found.push_back({bunker->position, bunker->mesh, "Missing model", placeholderStyle});
    return found;
}

bool showsBunkerNames(CameraView view) {
    return view == CameraView::Top || view == CameraView::Plan;
}

// Codes are left out when a foot is less than this many pixels across: the
// field would be more code than bunker.
constexpr double fewestPixelsAFoot = 3;

// How many pixels a foot spans at the middle of the field, in a view of this size.
double pixelsAFoot(const EditorParts& editor, const QSize& view) {
    const Vec3 middle{fieldSpace::centreX, 0, fieldSpace::centreZ};
    const float foot = feet().scale * fieldSpace::sceneScale;
    const auto a = editor.scene.viewPointOf(middle);
    const auto b = editor.scene.viewPointOf(middle + Vec3{foot, 0, 0});
    if (!a || !b)
        return 0;
    return std::hypot((b->first - a->first) * view.width(),
                      (b->second - a->second) * view.height());
}

// Each bunker's label, else its model's code: the selected first, then the
// labelled, then the layout's order, so that the names thinned out are the least
// asked for. Zoomed far out, only the selected and labelled bunkers are named.
std::vector<Reading> bunkerNames(EditorParts& editor, bool withCodes) {
    const LayoutDocument& document = editor.document;
    std::unordered_map<std::string, std::string> codes; // per model, looked up once
    auto codeOf = [&](const std::string& mesh) -> const std::string& {
        auto found = codes.find(mesh);
        if (found == codes.end())
            found = codes.emplace(mesh, modelCode(editor.kits, mesh)).first;
        return found->second;
    };
    std::vector<Reading> names[3];
    for (const Bunker& bunker : document.layout().bunkers()) {
        const bool labelled = !bunker.label.empty();
        const bool selected = document.selection().count(bunker.id) > 0;
        if (!labelled && !selected && !withCodes)
            continue;
        const std::string& text = labelled ? bunker.label : codeOf(bunker.mesh);
        if (text.empty())
            continue;
        const int rank = selected ? 0 : labelled ? 1 : 2;
        names[rank].push_back({bunker.position, text, labelled ? "Bunker label" : "Bunker code",
                               labelled ? bunkerLabelStyle : codeStyle, true});
    }
    for (int rank : {1, 2})
        names[0].insert(names[0].end(), names[rank].begin(), names[rank].end());
    return std::move(names[0]);
}

} // namespace

QLabel* ViewLabels::label(std::size_t index) {
    while (labels.size() <= index) {
        auto* label = new QLabel(parent);
        label->setObjectName(QStringLiteral("viewLabel"));
        label->setTextFormat(Qt::PlainText);
        label->hide();
        labels.push_back(label);
    }
    return labels[index];
}

void ViewLabels::update(const QWidget* view) {
    const QRect area = view ? view->geometry() : QRect();
    std::vector<Reading> shownReadings = readings(editor);
    if (showsBunkerNames(editor.scene.cameraView)) {
        std::vector<Reading> names =
            bunkerNames(editor, pixelsAFoot(editor, area.size()) >= fewestPixelsAFoot);
        shownReadings.insert(shownReadings.end(), std::make_move_iterator(names.begin()),
                             std::make_move_iterator(names.end()));
    }
    const QFont readingFont = parent->font(); // what a label has unless told
    QFont nameFont = readingFont;
    nameFont.setPointSize(8); // small, to stay out of the way of its neighbours
    const QFontMetrics readingMetrics(readingFont), nameMetrics(nameFont);
    LabelSpace space;
    // Measured once a text: a crowd of bunkers has few codes.
    std::unordered_map<std::string, int> nameWidths;
    const auto widthOf = [&](const Reading& reading, const QString& text) {
        if (!reading.onBunker)
            return readingMetrics.horizontalAdvance(text);
        auto found = nameWidths.find(reading.text);
        if (found == nameWidths.end())
            found = nameWidths.emplace(reading.text, nameMetrics.horizontalAdvance(text)).first;
        return found->second;
    };
    std::size_t used = 0;
    for (const Reading& reading : shownReadings) {
        const auto at = editor.scene.viewPointOf(reading.middle);
        if (!at || area.isEmpty())
            continue;
        const QPoint point(
            area.left() + static_cast<int>(at->first * static_cast<float>(area.width())),
            area.top() + static_cast<int>(at->second * static_cast<float>(area.height())));
        if (!area.contains(point))
            continue;
        const QString text = QString::fromStdString(reading.text);
        // Sized before a label is made for it: most names of a crowded view are not shown.
        const QFontMetrics& metrics = reading.onBunker ? nameMetrics : readingMetrics;
        const QSize size(widthOf(reading, text) + 8, metrics.height() + 2);
        // Beside the middle, or centred on the bunker; within the view.
        QPoint corner = reading.onBunker ? point - QPoint(size.width() / 2, size.height() / 2)
                                         : point + QPoint(8, 8);
        corner.setX(std::max(area.left(), std::min(corner.x(), area.right() - size.width())));
        corner.setY(std::max(area.top(), std::min(corner.y(), area.bottom() - size.height())));
        // Readings are always shown; a bunker's name only where it covers nothing shown.
        if (!reading.onBunker)
            space.put(QRect(corner, size));
        else if (!space.take(QRect(corner, size)))
            continue;
        QLabel* shown = label(used++);
        const QString kind = QString::fromUtf8(reading.kind);
        if (shown->text() != text || shown->accessibleName() != kind) {
            shown->setAccessibleName(kind);
            shown->setFont(reading.onBunker ? nameFont : readingFont);
            shown->setStyleSheet(QString::fromUtf8(reading.style));
            shown->setText(text);
            shown->setAccessibleDescription(text);
            shown->adjustSize();
        }
        shown->setAttribute(Qt::WA_TransparentForMouseEvents, reading.onBunker);
        shown->move(corner);
        shown->show();
        shown->raise();
        // Over the engine's native window each label is a window of its own: the
        // window system must pass the clicks on a bunker's name to the view.
        QWindow* window = shown->windowHandle();
        if (window && window->flags().testFlag(Qt::WindowTransparentForInput) != reading.onBunker)
            window->setFlag(Qt::WindowTransparentForInput, reading.onBunker);
    }
    // Unnamed while unused: assistive technology reads hidden labels too.
    for (std::size_t i = used; i < labels.size(); ++i)
        if (!labels[i]->isHidden() || !labels[i]->accessibleName().isEmpty()) {
            labels[i]->hide();
            labels[i]->setAccessibleName(QString());
            labels[i]->setAccessibleDescription(QString());
        }
}
