#pragma once

#include <QWidget>

#include <functional>

struct EditorParts;
struct Player;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QSpinBox;

// The selected player's number, team, stance and running speed, each change
// one undoable command; its run's text and its exposures' texts below. A speed
// or a number that cannot be is refused with a message beside it, the player
// kept as it was. Hidden while no player is selected.
class PlayerProperties : public QWidget {
public:
    PlayerProperties(EditorParts& editor, QWidget* parent);
    void refresh();

private:
    // The selected player changed by `change` as one command, unless `change`
    // refuses (returns false; it has told why).
    void changePlayer(const std::function<bool(Player&)>& change);
    void refuse(const QString& why);

    EditorParts& editor;
    QLabel* name;
    QSpinBox* number;
    QComboBox* team;
    QComboBox* stance;
    QDoubleSpinBox* speed;
    QLabel* problem;
    QLabel* run;
    QLabel* exposures;
};
