// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipmodel/TrafficTap.h"

#include "chipmodel/EventWords.h"

// Collects timed notes in one queue: Written adds what the decoder completes, Tell adds plain
// messages, and Take hands everything over and empties it. The decoder is reset only when watching
// goes from off to on, so repeating Watch(true) does not lose a half-read command.
void TrafficTap::Watch(bool watching) {
    if (watching && !watching_)
        decoder_ = {};
    watching_ = watching;
}

ChipDuration TrafficTap::Now() const {
    return std::chrono::duration_cast<ChipDuration>(std::chrono::steady_clock::now() - made_);
}

void TrafficTap::Keep(ChipNote note) {
    notes_.push_back(std::move(note));
    // Each call adds one note, so dropping one is enough to hold the limit.
    if (notes_.size() > NotesKept)
        notes_.pop_front();
}

void TrafficTap::Written(char character) {
    if (!watching_)
        return;
    decoder_.feed(static_cast<std::uint8_t>(character));
    for (const DecodedEvent& decoded : decoder_.TakeDecoded())
        Keep({Now(), BytesInText(decoded.Bytes), MeaningOf(decoded.Event)});
}

void TrafficTap::Tell(std::string meaning) {
    Keep({Now(), {}, std::move(meaning)});
}

std::vector<ChipNote> TrafficTap::Take() {
    std::vector<ChipNote> taken(std::make_move_iterator(notes_.begin()),
                                std::make_move_iterator(notes_.end()));
    notes_.clear();
    return taken;
}
