/*
 * Stores the status bar's values and emits `changed` only when the cursor or the text differs.
 */
#include "tools/Readout.h"

#include <utility>

void Readout::setCursor(const std::optional<FieldPoint>& cursor) {
    const bool same =
        cursor.has_value() == cursor_.has_value() &&
        (!cursor || (cursor->along == cursor_->along && cursor->across == cursor_->across));
    if (same)
        return;
    cursor_ = cursor;
    emit changed();
}

void Readout::setActivity(std::string text) {
    readsPlayer_.reset();
    if (activity_ == text)
        return;
    activity_ = std::move(text);
    emit changed();
}

void Readout::setPlayerReading(PlayerId player, std::string text) {
    setActivity(std::move(text));
    // Must follow `setActivity`, which clears it; slots called directly by `changed` still see no
    // player.
    readsPlayer_ = player;
}
