/*
 * Turns what the virtual chip did into text, in two forms. The stream operator writes a technical
 * record with times in microseconds, while PlayedInWords writes a phrase for the monitor in
 * milliseconds and returns an empty string for kinds other than Sound, Pause and Delay. Both take
 * their list of modifiers from ModifiersInWords. Nothing here keeps state between calls.
 */
#include "chip/ChipActivity.h"

#include "chip/EventWords.h"

namespace {

const char* KindName(ChipActivity::Kind kind) {
    switch (kind) {
    case ChipActivity::Kind::Sound:
        return "Sound";
    case ChipActivity::Kind::Pause:
        return "Pause";
    case ChipActivity::Kind::Delay:
        return "Delay";
    case ChipActivity::Kind::Stop:
        return "Stop";
    case ChipActivity::Kind::Reset:
        return "Reset";
    case ChipActivity::Kind::RegisterWrite:
        return "RegisterWrite";
    case ChipActivity::Kind::MemoryWrite:
        return "MemoryWrite";
    }
    return "?";
}

// The cast cuts off the fraction: 86,666 us reads as 86 ms.
long long Milliseconds(ChipDuration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

} // namespace

// The names come out in this fixed order, not in the order the codes were played, which
// PendingModifiers does not record.
std::string ModifiersInWords(const PendingModifiers& modifiers) {
    std::string text;
    const auto add = [&](bool on, const char* name) {
        if (on)
            text += (text.empty() ? "" : ", ") + std::string(name);
    };
    add(modifiers.Fast, "fast");
    add(modifiers.Slow, "slow");
    add(modifiers.Stress, "stress");
    add(modifiers.Relax, "relax");
    add(modifiers.Soft, "soft");
    // A repeat of 1 is listed too, though it plays the sound once; 0 means that no repeat is
    // pending.
    if (modifiers.Repeat > 0)
        text +=
            (text.empty() ? "" : ", ") + std::string("repeat ") + std::to_string(modifiers.Repeat);
    return text.empty() ? "none" : text;
}

std::ostream& operator<<(std::ostream& out, const ChipActivity& activity) {
    out << KindName(activity.What) << "(at " << activity.At.count() << " us";
    switch (activity.What) {
    case ChipActivity::Kind::Sound:
    case ChipActivity::Kind::Pause:
    case ChipActivity::Kind::Delay:
        out << ", code " << activity.Code;
        // -1 marks a code without a parameter, so a parameter of 0 is still printed.
        if (activity.Value >= 0)
            out << " " << activity.Value;
        out << ", " << activity.Duration.count() << " us x " << activity.Repeats << ", volume "
            << activity.Voice.Volume << ", speed " << activity.Voice.Speed << ", pitch "
            << activity.Voice.Pitch << ", bend " << activity.Voice.Bend << ", modifiers "
            << ModifiersInWords(activity.Modifiers) << ", phrase " << activity.Phrase;
        break;
    case ChipActivity::Kind::RegisterWrite:
    case ChipActivity::Kind::MemoryWrite:
        out << ", " << activity.Number << " <- " << activity.Value;
        break;
    default:
        break;
    }
    return out << ")";
}

std::string PlayedInWords(const ChipActivity& activity) {
    if (activity.What != ChipActivity::Kind::Sound && activity.What != ChipActivity::Kind::Pause &&
        activity.What != ChipActivity::Kind::Delay)
        return {};
    // The event is rebuilt so that MeaningOf gives the same wording here as in the note made when
    // the code arrived.
    std::string words = "plays " + MeaningOf(ChipEvent::Sound(activity.Code, activity.Value)) +
                        " for " + std::to_string(Milliseconds(activity.Duration)) + " ms";
    // Duration covers one playing: three playings of 130 ms read "130 ms x 3", not 390 ms.
    if (activity.Repeats > 1)
        words += " x " + std::to_string(activity.Repeats);
    if (activity.Modifiers != PendingModifiers{})
        words += " (" + ModifiersInWords(activity.Modifiers) + ")";
    // What a stored phrase plays is set in under the PLAY or CALL that started it.
    if (activity.Phrase >= 0)
        words = "    stored phrase " + std::to_string(activity.Phrase) + ": " + words;
    return "  " + words;
}
