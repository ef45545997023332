// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipmodel/ChipActivity.h"

namespace {

// Sorts chip activities into groups and turns them into readable text, without changing them. The
// three tests build on one another: IsListed combines IsPlayed and PlaysOrStores, and
// PlaysOrStores relies on the order of the enumerators. The stream operator writes the name and
// the time of an activity, then the fields that its kind uses, and takes the words for the
// modifiers from ModifiersInWords.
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
    case ChipActivity::Kind::Heard:
        return "Heard";
    case ChipActivity::Kind::Overrun:
        return "Overrun";
    case ChipActivity::Kind::NoSuchPhrase:
        return "NoSuchPhrase";
    case ChipActivity::Kind::NestedTooDeep:
        return "NestedTooDeep";
    case ChipActivity::Kind::CallChainEnded:
        return "CallChainEnded";
    case ChipActivity::Kind::SenderDiscarded:
        return "SenderDiscarded";
    case ChipActivity::Kind::DroppedAtShutUp:
        return "DroppedAtShutUp";
    case ChipActivity::Kind::DroppedAtClose:
        return "DroppedAtClose";
    }
    return "?";
}

} // namespace

// Compares by position in the enum: Sound to MemoryWrite pass, Heard and those after it do not. A
// new kind has to stand on the right side of MemoryWrite, or both this test and IsListed sort it
// wrongly.
bool PlaysOrStores(ChipActivity::Kind kind) {
    return kind <= ChipActivity::Kind::MemoryWrite;
}

bool IsPlayed(ChipActivity::Kind kind) {
    return kind == ChipActivity::Kind::Sound || kind == ChipActivity::Kind::Pause ||
           kind == ChipActivity::Kind::Delay;
}

bool IsListed(ChipActivity::Kind kind) {
    return IsPlayed(kind) || !PlaysOrStores(kind);
}

// The words come in this fixed order whatever order the codes arrived in, since the flags keep
// none: slow and soft give "slow, soft".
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
    // A count of 1 is named too, as "repeat 1", though it plays the sound once just as 0 does.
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
        // -1 marks a code without a parameter; a parameter of 0 is still written.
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
    case ChipActivity::Kind::Heard:
        // The event is put together again from the activity's fields so that ChipEvent's own
        // operator words it.
        out << ", " << ChipEvent{activity.Event, activity.Number, activity.Value, {}} << ", "
            << PrintableBytes(activity.Bytes);
        break;
    case ChipActivity::Kind::Overrun:
        out << ", " << activity.Number << " bytes, " << PrintableBytes(activity.Bytes);
        break;
    case ChipActivity::Kind::NoSuchPhrase:
    case ChipActivity::Kind::NestedTooDeep:
    case ChipActivity::Kind::CallChainEnded:
        out << ", code " << activity.Code << " " << activity.Value;
        break;
    case ChipActivity::Kind::SenderDiscarded:
    case ChipActivity::Kind::DroppedAtShutUp:
    case ChipActivity::Kind::DroppedAtClose:
        out << ", " << activity.Number << " bytes";
        break;
    // Stop and Reset have only their time to tell, as in "Stop(at 1500 us)".
    default:
        break;
    }
    return out << ")";
}
