/*
 * Shows the selected player in a form and turns each edit into a change of the document's player
 * list. The handlers hand a small function to changePlayer(), which runs it on a copy of the list
 * and stores the copy only if the function accepts. refresh() goes the other way, from the
 * document to the fields, with their signals blocked. A refusal is shown by refuse() and lasts
 * until the next refresh().
 */
#include "ui/PlayerProperties.h"

#include "editor/EditorParts.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// The spin box takes what may be typed; the play's limits decide what is kept.
constexpr double speedTyped = 1000;
// A team has at most as many players as the largest side offered.
constexpr int highestNumber =
    *std::max_element(std::begin(playLimits::teamSizes), std::end(playLimits::teamSizes));

// The name serves both as object name and as what a screen reader calls the label; the text itself
// is put in the accessible description by refresh() and refuse().
QLabel* wrapped(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromUtf8(name));
    label->setAccessibleName(QString::fromUtf8(name));
    label->setWordWrap(true);
    return label;
}

template <typename Box> Box* named(Box* box, const char* name) {
    box->setObjectName(QString::fromUtf8(name));
    box->setAccessibleName(QString::fromUtf8(name));
    return box;
}

} // namespace

PlayerProperties::PlayerProperties(EditorParts& editor, QWidget* parent)
    : QWidget(parent), editor(editor) {
    auto* form = new QFormLayout(this);
    form->setContentsMargins(0, 0, 0, 0);
    name = wrapped("Selected player", this);
    form->addRow(name);
    number = named(new QSpinBox(this), "Number");
    number->setRange(1, highestNumber);
    form->addRow(QStringLiteral("Number"), number);
    team = named(new QComboBox(this), "Team");
    // The order is relied on twice: the team handler reads index 0 as Home, and refresh() selects
    // 0 for Home and 1 for Away.
    team->addItems({QStringLiteral("Home"), QStringLiteral("Away")});
    form->addRow(QStringLiteral("Team"), team);
    stance = named(new QComboBox(this), "Stance");
    // Added in the order of the enum's values, so that an index in the list casts straight to a
    // Stance and back.
    for (int i = 0; i < stanceCount; ++i)
        stance->addItem(QString::fromUtf8(stanceName(static_cast<Stance>(i))));
    form->addRow(QStringLiteral("Stance"), stance);
    speed = named(new QDoubleSpinBox(this), "Speed");
    speed->setRange(0, speedTyped);
    speed->setDecimals(1);
    speed->setSingleStep(0.1);
    speed->setSuffix(QStringLiteral(" m/s"));
    // Without this, valueChanged would come with each key: typing 4.5 would first try 4 as a
    // speed, and each accepted step would be a command of its own.
    speed->setKeyboardTracking(false);
    form->addRow(QStringLiteral("Speed"), speed);
    problem = wrapped("Player problem", this);
    problem->setStyleSheet(QStringLiteral("QLabel { color: rgb(190, 20, 20); }"));
    form->addRow(problem);
    run = wrapped("Player run", this);
    form->addRow(QStringLiteral("Run"), run);
    exposures = wrapped("Player exposures", this);
    form->addRow(QStringLiteral("Exposed"), exposures);

    // Waits for Enter or the loss of focus, so the first digit of a number such as 10 is not tried
    // as 1. A number may be used once per team; the same number in the other team is no clash.
    connect(number, &QSpinBox::editingFinished, this, [this] {
        const int chosen = number->value();
        changePlayer([this, chosen](Player& player) {
            for (const Player& other : this->editor.document.players())
                if (other.id != player.id && other.team == player.team && other.number == chosen) {
                    // A copy with the refused number, made only so that playerName() can name it
                    // in the message.
                    Player taken = player;
                    taken.number = chosen;
                    refuse(QStringLiteral("%1 is another player's number.")
                               .arg(QString::fromStdString(playerName(taken))));
                    return false;
                }
            player.number = chosen;
            return true;
        });
    });
    // The activated signal comes from the user's choice only, not from setCurrentIndex(). Joining
    // a team where the number is in use gives the player the lowest free one instead of refusing.
    connect(team, &QComboBox::activated, this, [this](int index) {
        changePlayer([this, index](Player& player) {
            const Team joined = index == 0 ? Team::Home : Team::Away;
            if (joined == player.team)
                return true;
            // Two players of one team may not share a number: the file would be refused.
            std::vector<bool> taken(highestNumber + 1, false);
            // Slot n stands for number n and slot 0 is unused, hence the one extra. Numbers
            // outside the range are skipped, as they have no slot.
            for (const Player& other : this->editor.document.players())
                if (other.id != player.id && other.team == joined && other.number >= 1 &&
                    other.number <= highestNumber)
                    taken[other.number] = true;
            if (taken[player.number]) {
                // The search starts at slot 1. If the team has 1, 2 and 4 and the player comes
                // with 2, the first free slot is 3 and becomes the new number. With no free slot
                // the change is refused and the player stays in the old team.
                const auto free = std::find(taken.begin() + 1, taken.end(), false);
                if (free == taken.end()) {
                    refuse(QStringLiteral("That team has %1 players already.").arg(highestNumber));
                    return false;
                }
                player.number = static_cast<int>(free - taken.begin());
            }
            player.team = joined;
            return true;
        });
    });
    connect(stance, &QComboBox::activated, this, [this](int index) {
        changePlayer([index](Player& player) {
            player.stance = static_cast<Stance>(index);
            return true;
        });
    });
    connect(speed, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        changePlayer([this, value](Player& player) {
            // Both limits are themselves allowed. The box accepts a wider range so that a speed
            // outside them gets this message instead of being cut to fit unnoticed.
            if (value < playLimits::slowestRun || value > playLimits::fastestRun) {
                refuse(QStringLiteral("A running speed is from %1 to %2 m/s.")
                           .arg(playLimits::slowestRun, 0, 'f', 1)
                           .arg(playLimits::fastestRun, 0, 'f', 1));
                return false;
            }
            player.speedMetersPerSecond = value;
            return true;
        });
    });
    refresh();
}

void PlayerProperties::refuse(const QString& why) {
    problem->setText(why);
    problem->setAccessibleDescription(why);
    problem->show();
}

// Works on a copy of the whole list, so a function that refuses leaves the document untouched even
// if it had already altered the player. With no selection, or a selected id that is not in the
// list, nothing happens.
void PlayerProperties::changePlayer(const std::function<bool(Player&)>& change) {
    const auto& selected = editor.document.selectedPlayer();
    if (!selected)
        return;
    std::vector<Player> players = editor.document.players();
    const auto found = std::find_if(players.begin(), players.end(),
                                    [&](const Player& player) { return player.id == *selected; });
    if (found == players.end())
        return;
    // refresh() puts the kept values back in the fields but also clears the message, so the text
    // is saved before it and shown again after.
    if (!change(*found)) {
        // The fields show the player as it is kept; the message stays.
        const QString why = problem->text();
        refresh();
        refuse(why);
        return;
    }
    editor.document.setPlayers(QStringLiteral("Change Player"), std::move(players));
}

void PlayerProperties::refresh() {
    const auto& selected = editor.document.selectedPlayer();
    const Player* player = selected ? editor.document.findPlayer(*selected) : nullptr;
    // Hidden as well when the selected id no longer belongs to a player.
    setVisible(player != nullptr);
    problem->clear();
    problem->hide();
    if (!player)
        return;
    // The speed box is the one that needs this most: setValue() emits valueChanged, and since the
    // box rounds to one decimal, a kept speed of 4.25 would be written back rounded, as a change
    // nobody made.
    const QSignalBlocker quietNumber(number), quietTeam(team), quietStance(stance),
        quietSpeed(speed);
    name->setText(QStringLiteral("Player %1").arg(QString::fromStdString(playerName(*player))));
    number->setValue(player->number);
    team->setCurrentIndex(player->team == Team::Home ? 0 : 1);
    stance->setCurrentIndex(static_cast<int>(player->stance));
    speed->setValue(player->speedMetersPerSecond);
    PlayStudy& plays = editor.edits.plays;
    // The run is worked out from the player just shown, so this text follows a new stance or speed
    // at the next refresh.
    run->setText(QString::fromStdString(plays.runTextOf(*player, plays.runOf(*player))));
    QStringList texts;
    for (const std::string& text : plays.exposureTextsOf(player->id))
        texts << QString::fromStdString(text);
    exposures->setText(texts.isEmpty() ? QStringLiteral("not exposed") : texts.join('\n'));
    // What a screen reader reads.
    for (QLabel* label : {name, run, exposures, problem})
        label->setAccessibleDescription(label->text());
}
