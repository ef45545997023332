// SPDX-License-Identifier: GPL-3.0-or-later
#include "monitor/MonitorText.h"

#include "chipfacts/ChipCodes.h"
#include "chipmodel/ChipReadBack.h"
#include "chipmodel/EventWords.h"
#include "codes/CodeTable.h"

#include <cstdio>
#include <utility>

namespace {

// How many runs of one code an overrun names; the rest it counts only.
constexpr std::size_t LostRunsNamed = ChipActivity::LostRunsKept - 1;

// The ticks are taken as microseconds: 12345000 gives "   12.345 s". The width of 9 keeps the
// columns of the traffic view in line up to 99999.999 seconds; a longer time only widens its own
// line.
std::string Seconds(ChipDuration at) {
    char text[32];
    std::snprintf(text, sizeof text, "%9.3f s", static_cast<double>(at.count()) / 1e6);
    return text;
}

// Rounds toward zero, so 1999 microseconds show as 1 ms and anything under 1000 as 0 ms.
long long Milliseconds(ChipDuration duration) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(duration).count();
}

// "IY", "PITCH 55", "code 5" for a code the table has no name for.
std::string LostCodeName(const ChipCode& code) {
    // The table's name is used without its first character. The empty name has to be sorted out
    // before that, since substr(1) throws on an empty string.
    std::string name = CodeName(code.Code).empty() ? "code " + std::to_string(code.Code)
                                                   : CodeName(code.Code).substr(1);
    // A code without a parameter carries -1, so a parameter of 0 is still written out.
    if (code.Parameter >= 0)
        name += " " + std::to_string(code.Parameter);
    return name;
}

// The codes lost, in order, a run of the same one counted: "IY x12, PITCH 55".
std::string LostCodesInWords(const std::string& bytes) {
    // First the bytes are cut into codes and equal neighbours joined into runs, then the runs are
    // named. Only neighbours join: IY, IY, PITCH 55, IY gives "IY x2, PITCH 55, IY".
    std::vector<std::pair<ChipCode, int>> runs;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        ChipCode code{static_cast<unsigned char>(bytes[i]), -1};
        // The parameter byte is stepped over here, so it is not taken for a code on the next turn.
        // If the bytes end right after a code that takes one, the parameter stays -1 and the code
        // is named alone.
        if (CodeTakesParameter(code.Code) && i + 1 < bytes.size())
            code.Parameter = static_cast<unsigned char>(bytes[++i]);
        if (!runs.empty() && runs.back().first == code)
            ++runs.back().second;
        else
            runs.emplace_back(code, 1);
    }
    std::string names;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // Reached only when there are more runs than may be named. As LostRunsNamed is one less
        // than LostRunsKept, a list holding LostRunsKept runs shows its last one as "...".
        if (i == LostRunsNamed) {
            names += ", ...";
            break;
        }
        names += (i == 0 ? "" : ", ") + LostCodeName(runs[i].first);
        if (runs[i].second > 1)
            names += " x" + std::to_string(runs[i].second);
    }
    return names;
}

// Whatever is not PlayCode reads as CALL, so the result means something only for the code of a
// phrase.
std::string PhraseCodeName(int code) {
    return code == PlayCode ? "PLAY " : "CALL ";
}

} // namespace

std::string PlayedInWords(const ChipActivity& activity) {
    if (activity.What != ChipActivity::Kind::Sound && activity.What != ChipActivity::Kind::Pause &&
        activity.What != ChipActivity::Kind::Delay)
        return {};
    // Repeats of 1 and modifiers at their defaults are left out below, so a plain sound gives just
    // its name and its time.
    std::string words = "plays " + MeaningOf(ChipEvent::Sound(activity.Code, activity.Value)) +
                        " for " + std::to_string(Milliseconds(activity.Duration)) + " ms";
    if (activity.Repeats > 1)
        words += " x " + std::to_string(activity.Repeats);
    if (activity.Modifiers != PendingModifiers{})
        words += " (" + ModifiersInWords(activity.Modifiers) + ")";
    // What a stored phrase plays is set in under the PLAY or CALL that started it.
    if (activity.Phrase >= 0)
        words = "    stored phrase " + std::to_string(activity.Phrase) + ": " + words;
    // These two blanks come on top of the phrase's four: a sound sent directly is set in by two,
    // one from a stored phrase by six.
    return "  " + words;
}

std::string PlayStateInWords(const ChipPlayState& state) {
    switch (state.What) {
    case ChipPlayState::Doing::Waiting:
        return "waiting (WAIT)";
    case ChipPlayState::Doing::Silent:
        return "silent";
    case ChipPlayState::Doing::Playing:
        break;
    }
    // Only Playing gets here. The phrase is tested against 0 and not for being positive, because 0
    // is a phrase number too and a negative one stands for none.
    std::string words = MeaningOf(ChipEvent::Sound(state.Code.Code, state.Code.Parameter));
    if (state.Phrase >= 0)
        words += " in stored phrase " + std::to_string(state.Phrase);
    return words;
}

std::optional<ChipNote> NoteOf(const ChipActivity& activity) {
    // Lines made this way have no bytes, and TrafficLine then leaves that column out.
    const auto told = [&](std::string meaning) {
        return ChipNote{activity.At, {}, std::move(meaning)};
    };
    // Made for every kind, but used only by the three below that concern a stored phrase; for the
    // others Code and Value need not name one.
    const std::string phrase = PhraseCodeName(activity.Code) + std::to_string(activity.Value);
    switch (activity.What) {
    case ChipActivity::Kind::Sound:
    case ChipActivity::Kind::Pause:
    case ChipActivity::Kind::Delay:
        return told(PlayedInWords(activity));
    // The one kind that shows the bytes it came as. For a register write the parts become "\07J
    // 96NX" and "register 7 <- 96 (Master Volume)".
    case ChipActivity::Kind::Heard:
        return ChipNote{activity.At, BytesInText(activity.Bytes),
                        MeaningOf({activity.Event, activity.Number, activity.Value, {}})};
    // The total comes from Number and not from the size of Bytes, which serves only to name the
    // codes.
    case ChipActivity::Kind::Overrun:
        return told("buffer overrun: " + std::to_string(activity.Number) + " bytes lost (" +
                    LostCodesInWords(activity.Bytes) + ")");
    case ChipActivity::Kind::NoSuchPhrase:
        return told(phrase + ": no such phrase");
    case ChipActivity::Kind::CallChainEnded:
        return told(phrase + ": " + std::to_string(ChipModel::CallChainLimit) +
                    " CALLs without a sound, stored phrase ended");
    case ChipActivity::Kind::NestedTooDeep:
        return told(phrase + " skipped: stored phrases nested " +
                    std::to_string(ChipModel::NestingLimit) + " deep");
    case ChipActivity::Kind::SenderDiscarded:
        return told(std::to_string(activity.Number) + " bytes discarded by the sender");
    case ChipActivity::Kind::DroppedAtShutUp:
    case ChipActivity::Kind::DroppedAtClose:
        return told(
            (activity.What == ChipActivity::Kind::DroppedAtClose ? "port closed: " : "Shut Up: ") +
            std::to_string(activity.Number) + " bytes dropped before the chip took them");
    // These give no note, and NotesOf passes over them. A new kind that should be listed needs a
    // case of its own above.
    case ChipActivity::Kind::Stop:
    case ChipActivity::Kind::Reset:
    case ChipActivity::Kind::RegisterWrite:
    case ChipActivity::Kind::MemoryWrite:
        break;
    }
    return std::nullopt;
}

std::vector<ChipNote> NotesOf(const std::vector<ChipActivity>& activity) {
    std::vector<ChipNote> notes;
    // Room for the most there can be; activities without a note leave some of it unused.
    notes.reserve(activity.size());
    for (const ChipActivity& done : activity)
        if (std::optional<ChipNote> note = NoteOf(done))
            notes.push_back(std::move(*note));
    return notes;
}

std::string TrafficLine(const ChipNote& note, const char* source) {
    std::string line = Seconds(note.At) + "  ";
    // A null source and an empty one both mean no source column; the monitor passes "" for the
    // virtual chip's own lines.
    if (source && *source)
        line += std::string(source) + "  ";
    if (!note.Bytes.empty())
        line += note.Bytes + "  ";
    return line + note.Meaning;
}

std::string DecodedMemoryText(const ChipMemory& memory) {
    std::string text = "Stored phrases:\n";
    for (const StoredPhrase& phrase : ReadStoredPhrases(memory)) {
        text += "  " + std::to_string(phrase.Number) + ": ";
        // An empty phrase is known by its table entry, not by its length, and its start, length
        // and text are not shown.
        if (phrase.Start == EmptyPhraseEntry)
            text += "empty\n";
        else
            text += "at " + std::to_string(phrase.Start) + ", " + std::to_string(phrase.Length) +
                    " bytes: " + phrase.Text + "\n";
    }
    text += DetuneInWords(memory[DetuneOffset]) + "\n";
    text += "Events:\n";
    // Rows are in the order EventOffset gives them, which need not be that of the memory; the
    // offset is both passed on for the name and used to fetch the byte.
    for (int row = 0; row < EventRowCount; ++row) {
        const int offset = EventOffset(row);
        text += "  " + EventInWords(offset, memory[static_cast<std::size_t>(offset)]) + "\n";
    }
    text += "Configuration:\n";
    // One configuration byte can give several lines, each set in like the rows above.
    for (const std::string& words : OutputConfigurationInWords(memory[OutputConfigurationOffset]))
        text += "  " + words + "\n";
    for (const std::string& words : StartupConfigurationInWords(memory[StartupConfigurationOffset]))
        text += "  " + words + "\n";
    return text;
}

std::string LineSettingsInWords(int baudRate, bool flowControl) {
    // A rate of 0 or less reads "not set", while the flow control is told either way: 0 with flow
    // control gives "not set, RTS/CTS".
    return (baudRate > 0 ? std::to_string(baudRate) + " baud" : "not set") +
           (flowControl ? ", RTS/CTS" : ", no flow control");
}

std::string ChipStateText(const ChipLook& look) {
    // What plays must stay the first line and take one line only: frmChipMonitor::ShowChip puts
    // its remarks on sound and speech in at the first line break. It also compares the whole text
    // with the one on show and takes a difference for a change, so the same look must always give
    // the same text.
    std::string text = "Playing: " + PlayStateInWords(look.Playing) + "\n";
    text += "Voice: volume " + std::to_string(look.Voice.Volume) + ", speed " +
            std::to_string(look.Voice.Speed) + ", pitch " + std::to_string(look.Voice.Pitch) +
            ", bend " + std::to_string(look.Voice.Bend) + "\n";
    text += "Next sound: " + ModifiersInWords(look.Modifiers) + "\n";
    text += "Output pins: PCTRL " + std::to_string(look.OutputControl) + ", POUT " +
            std::to_string(look.OutputState) + "\n";
    text += "Input buffer: " + std::to_string(look.BufferedBytes) + " of " +
            std::to_string(ChipModel::InputBufferSize) + " bytes\n";
    // With the port closed the rate and the flow control are left out, whatever the look holds for
    // them.
    if (!look.PortOpen)
        text += "Line: port closed\n";
    else
        text += "Line: " + LineSettingsInWords(look.BaudRate, look.FlowControl) + "\n";
    text += "Received " + std::to_string(look.BytesReceived) + " bytes, lost " +
            std::to_string(look.BytesLost) + ", played " + std::to_string(look.CodesPlayed) +
            " codes\n";
    text += "Registers:\n";
    for (int number = 0; number < ChipRegisterCount; ++number) {
        const std::string name = RegisterName(number);
        // Registers without a name are passed over but still counted, so the number shown is the
        // chip's own and the list may have gaps.
        if (name.empty())
            continue;
        text += "  " + std::to_string(number) + " " + name + ": " +
                std::to_string(look.Registers[static_cast<std::size_t>(number)]) + "\n";
    }
    return text;
}
