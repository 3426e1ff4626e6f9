#pragma once

#include "model/FieldCoordinates.h"
#include "model/Play.h"

#include <QObject>

#include <optional>
#include <string>

// What the status bar shows of the view: the field point under the cursor
// (none off the field) and the drag or measurement in progress.
class Readout : public QObject {
    Q_OBJECT
public:
    const std::optional<FieldPoint>& cursor() const { return cursor_; }
    const std::string& activity() const { return activity_; }
    void setCursor(const std::optional<FieldPoint>& cursor);
    void setActivity(std::string text);
    // An activity that reads a player, so that it can follow the player.
    void setPlayerReading(PlayerId player, std::string text);
    const std::optional<PlayerId>& readsPlayer() const { return readsPlayer_; }

signals:
    void changed();

private:
    std::optional<FieldPoint> cursor_;
    std::string activity_;
    std::optional<PlayerId> readsPlayer_;
};
