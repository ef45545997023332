// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/Subcommands.h"

#include "chipfacts/InputBuffer.h"
#include "chipmodel/ChipReadBack.h"
#include "cli/ChipOnTerminal.h"
#include "cli/ChipSend.h"
#include "cli/CodeFormats.h"
#include "cli/SpeechNeeded.h"
#include "cli/SubcommandArguments.h"
#include "cli/WavSubcommand.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/EncodeSayData.h"
#include "dictionary/Pronunciation.h"
#include "dictionary/TranslateText.h"
#include "eeprom/EepromImage.h"
#include "eeprom/EepromSettings.h"
#include "eeprom/EventConfiguration.h"
#include "files/AtomicFile.h"
#include "files/SettingsFile.h"
#include "link/ScpStrings.h"
#include "phrase/VoiceSettings.h"
#include "serial/SerialPortName.h"
#include "serial/TerminalSettings.h"
#include "text/PlainText.h"
#include "virtualchip/ChipMemoryFile.h"
#include "virtualchip/ChipMemoryLock.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <iterator>
#include <optional>
#include <set>
#include <sstream>
#include <unistd.h>

namespace {

// Carries one subcommand from its words to its exit code. RunSubcommand finds its row in a static
// table, reads the words by that row's rules, puts them with the files and streams into a Run and
// calls the row's function. Helpers that can fail return an empty optional (GivenBaudRate returns
// false) after telling why on standard error, and most also set the `exitCode` their caller then
// returns. Translating subcommands gather what was left out in the Run through Tell, so Tell has
// to come before AfterTranslation, which settles the final code.
struct Run {
    // Both references point at what RunSubcommand holds for the length of the call, so a Run must
    // not be kept after it returns.
    const SubcommandArguments& arguments;
    const ProgramFiles& files;
    SubcommandStreams streams;
    bool folderGiven = false; // with --data-dir

    // A subcommand that only reads the data folder refuses one given that is not there: a
    // mistyped --data-dir would read as a fresh folder, every word unknown. False when refused.
    [[nodiscard]] bool FolderThere(std::string_view name) const {
        const std::filesystem::path folder = files.settings.parent_path();
        std::error_code error;
        // Without --data-dir the check passes whatever the disk holds. The overload with an error
        // code does not throw, so a folder that cannot be looked up counts as not there.
        if (!folderGiven || std::filesystem::is_directory(folder, error))
            return true;
        streams.err << "tellomat " << name << ": --data-dir " << folder.string()
                    << ": no such folder\n";
        return false;
    }

    // Returns the exit code, so that a subcommand can tell the error and end in one statement. The
    // hint at the help belongs to mistakes in the arguments; Failure, for what goes wrong later,
    // leaves it out.
    int UsageError(std::string_view name, const std::string& message) const {
        streams.err << "tellomat " << name << ": " << message << "\n"
                    << "Try 'tellomat help " << name << "'.\n";
        return SubcommandUsageError;
    }
    int Failure(std::string_view name, const std::string& message) const {
        streams.err << "tellomat " << name << ": " << message << "\n";
        return SubcommandFailed;
    }
    // The exit code of a subcommand that ended with `code` after it wrote or sent what a
    // translation gave: a cut translation, told here after the rest, fails it.
    // Under --strict a translation that left something out fails the run, after its
    // output and send as they would be without.
    int AfterTranslation(std::string_view name, const std::string& cutMessage, int code) const {
        // Only a run that is otherwise done is turned into a failure: an interrupted send keeps
        // its own code, such as 130. `leftOut` is set by Tell, so a translation whose spans were
        // not told would pass --strict.
        if (leftOut && arguments.Has("strict") && code == SubcommandDone)
            code = SubcommandFailed;
        if (cutMessage.empty())
            return code;
        // Flushed so that the message comes after the output where both streams lead to the same
        // terminal.
        streams.out.flush();
        (void)Failure(name, cutMessage);
        // An earlier failure code outlives the cut message: done becomes SubcommandFailed, while
        // 130 stays 130.
        return code == SubcommandDone ? SubcommandFailed : code;
    }

    // Where the words the dictionary lacks get their Say Data: the speech engine, unless the
    // settings file's "SayProposals" or --dictionary-only turns it off.
    [[nodiscard]] WordProposals Proposals() const {
        // The option is asked first, so with --dictionary-only the settings file is not opened
        // here.
        if (arguments.Has("dictionary-only") || !SettingsFile(files.settings).SayProposals())
            return {};
        // ProposeSayData gives a plain string, so a word without a proposal goes to the translator
        // as an optional that holds an empty string, not as an empty optional.
        return [](std::string_view word) -> std::optional<std::string> {
            return ProposeSayData(word);
        };
    }

    // Names on standard error what a translation said by proposal or left out, each thing once
    // in the run however often the text holds it.
    void Tell(std::string_view name, const std::vector<WordSpan>& spans,
              std::string_view where = {}) const {
        // The whole message, with `where` in front, is the key for telling a thing once. The same
        // word in stored phrases 2 and 5 is therefore told for both, but twice in phrase 2 only
        // once.
        for (const WordSpan& span : spans) {
            std::string message = std::string(where) + WordSpanMessage(span);
            if (LeftOut(span.said))
                leftOut = true;
            // The second member of insert's result is true when the message is new to the set.
            // `leftOut` was set before this, so a repeated message still counts for --strict.
            if (told.insert(message).second)
                streams.err << "tellomat " << name << ": " << message << "\n";
        }
    }

    // Mutable because the subcommands get the Run as const, while Tell has to note here what it
    // found.
    mutable bool leftOut = false;
    mutable std::set<std::string, std::less<>> told;
};

// One row of the table: what the help prints, the options the reader accepts and the function to
// call. ShowHelpOf also searches the synopsis for the capital words TEXT and WORD to decide on its
// note about standard input, so their spelling there matters. `details` owns its text because
// several rows build it from numbers at run time.
struct Subcommand {
    std::string_view name;
    std::string_view synopsis;
    std::string_view summary;
    std::string details; // the options, a line each
    std::vector<OptionRule> rules;
    std::function<int(const Run&)> run;
};

// All of an input stream. Standard input itself is read from its descriptor: a read that fails
// (standard input a folder) is told in `failure`, where the stream would give an empty text.
std::optional<std::string> ReadAll(std::istream& in, std::string& failure) {
    // The stream is known by its address. Another stream is read to its end through its buffer,
    // and no failure is told for it.
    if (&in != &std::cin)
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string text;
    char buffer[65536];
    for (;;) {
        // This goes past the buffer of std::cin, so characters already taken in by that stream
        // would be missed; nothing in the run may read from std::cin before. A read may give less
        // than the buffer holds, hence the loop until it gives 0.
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<std::size_t>(got));
        } else if (got == 0) {
            // Zero bytes mean the end of the input. Empty input is thus an empty text, which
            // callers can tell from the empty optional of a failure.
            return text;
        } else if (errno != EINTR) {
            // EINTR, a read broken off by a signal before any byte came, goes round the loop
            // again; other errors end the reading, and the text gathered so far is dropped.
            failure = std::strerror(errno);
            return std::nullopt;
        }
    }
}

// A TEXT argument: the word itself, or for "-" all of standard input without the line break
// that ends its last line; nothing, the failure told, when standard input cannot be read.
std::optional<std::string> TextOf(const std::string& word, std::istream& in, std::ostream& err,
                                  std::string_view name) {
    if (word != "-")
        return word;
    std::string failure;
    std::optional<std::string> text = ReadAll(in, failure);
    if (!text) {
        err << "tellomat " << name << ": cannot read standard input: " << failure << "\n";
        return std::nullopt;
    }
    // One line break goes at most, in the order that takes "\r\n" as a pair: "hi\r\n" becomes
    // "hi", while "hi\n\n" keeps its first break and becomes "hi\n".
    if (text->ends_with('\n'))
        text->pop_back();
    if (text->ends_with('\r'))
        text->pop_back();
    return text;
}

// The dictionary's entries, read once; nothing, the reason told, when the file is there but
// cannot be read (a folder named Tellomat.Dic): a run that went on would say every word as if
// the dictionary were empty. A missing file is an empty dictionary.
std::shared_ptr<const DictionaryEntries> ReadDictionary(const ProgramFiles& files,
                                                        std::ostream& err, std::string_view name) {
    FileRead read = ReadRegularFile(files.dictionary);
    // Callers have to tell a null pointer, which means stop, from a pointer to no entries, which
    // is what a missing file gives and is good to translate with.
    if (read.state == FileReadState::NotRegular || read.state == FileReadState::Unreadable) {
        err << "tellomat " << name
            << ": the dictionary cannot be read: " << files.dictionary.string() << ": "
            << read.failure << "\n";
        return nullptr;
    }
    return std::make_shared<const DictionaryEntries>(std::move(read.content));
}

// A whole number from `lowest` to `highest`, written in decimal digits alone.
std::optional<int> WholeNumberIn(std::string_view text, int lowest, int highest) {
    // from_chars takes no leading blanks or plus sign and reports a number too large for an int.
    // It stops at the first character that does not fit, so the comparison of `end` with the end
    // of the text is what refuses "12x"; the range then refuses 128 where 127 is the highest.
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
        value < lowest || value > highest)
        return std::nullopt;
    return value;
}

// What a translating subcommand takes besides its own options.
const std::vector<OptionRule> TranslationRules{{"strict", false}, {"dictionary-only", false}};
// The help for TranslationRules. The rows of the table that take those rules append this text, so
// a rule added there needs its lines here as well.
constexpr std::string_view TranslationDetails =
    "  --dictionary-only\n"
    "                  words the dictionary lacks say nothing, whatever the setting\n"
    "                  \"Say Missing Words by Their Proposals\" (SayProposals in Tellomat.ini)\n"
    "  --strict        exit 1 when anything is left out: a word that says nothing, a\n"
    "                  mnemonic that names no code, a number above 255 (each is named on\n"
    "                  standard error, once, as are the words said by their proposals)\n";

// The stored phrases' numbers, "0 to 15".
std::string PhraseNumbers() {
    return "0 to " + std::to_string(PhraseCount - 1);
}

// The values a voice option takes, "0-127".
std::string VoiceRange(VoiceSettingIndex index) {
    return "0-" + std::to_string(VoiceControlOf(index).maximum);
}

// These names have to equal the lower-case names in VoiceSettings, as VoicePrefix looks the values
// up by those. An option spelled otherwise would be accepted by the reader and then have no
// effect.
const std::vector<OptionRule> VoiceRules{
    {"volume", true}, {"speed", true}, {"pitch", true}, {"bend", true}};

// The voice-control prefix of the voice options, each setting's default where none is given;
// or the usage error of a value out of its range.
std::optional<std::string> VoicePrefix(const Run& run, std::string_view name, int& exitCode) {
    // Filled by the place of a setting in VoiceSettings, which may therefore hold no more than
    // four.
    std::array<int, 4> values{};
    for (std::size_t i = 0; i < VoiceSettings.size(); ++i) {
        const VoiceSetting& setting = VoiceSettings[i];
        const std::string option = LowerCaseLetters(setting.name);
        // The default goes in first and stays when the option is not given. With --speed alone,
        // the prefix still carries volume, pitch and bend at their defaults.
        values[i] = setting.defaultValue;
        const auto given = run.arguments.values.find(option);
        if (given == run.arguments.values.end())
            continue;
        const std::optional<int> value = WholeNumberIn(given->second, 0, setting.maximum);
        if (!value) {
            exitCode = run.UsageError(name, "--" + option + " takes a whole number from 0 to " +
                                                std::to_string(setting.maximum));
            return std::nullopt;
        }
        values[i] = *value;
    }
    using enum VoiceSettingIndex;
    // PlaceOf gives the index of a named setting, so its numbering has to follow the order of
    // VoiceSettings that filled the array.
    return VoiceControlPrefix(values[PlaceOf(Volume)], values[PlaceOf(Speed)],
                              values[PlaceOf(Pitch)], values[PlaceOf(Bend)]);
}

// The one TEXT of a subcommand. A wrong number of arguments is a usage error, but standard input
// that cannot be read is a failure, as the command line itself was right. An empty TEXT passes: it
// is one argument all the same.
std::optional<std::string> OneText(const Run& run, std::string_view name, int& exitCode) {
    if (run.arguments.positional.size() != 1) {
        exitCode = run.UsageError(name, "needs one TEXT (or - to read standard input)");
        return std::nullopt;
    }
    std::optional<std::string> text =
        TextOf(run.arguments.positional.front(), run.streams.in, run.streams.err, name);
    if (!text)
        exitCode = SubcommandFailed;
    return text;
}

// The translation of a TEXT through the dictionary and, as the settings and options say, the
// proposals; what it said by proposal or left out told. Nothing, with the failure told, when
// the dictionary cannot be read.
std::optional<TranslatedSayData> TranslatedText(const Run& run, std::string_view name,
                                                const std::string& text, int& exitCode) {
    const std::shared_ptr<const DictionaryEntries> entries =
        ReadDictionary(run.files, run.streams.err, name);
    if (!entries) {
        exitCode = SubcommandFailed;
        return std::nullopt;
    }
    TranslatedSayData translated = TranslateAndEncodeSayData(text, *entries, run.Proposals());
    // Told here for the subcommands that want codes, which also sets `leftOut` for
    // AfterTranslation. The cut is left in the result, because it has to be told after the output
    // or the send.
    run.Tell(name, translated.notes.spans);
    return translated;
}

// The rates --baud takes, in words: "1200, 2400, ... and 115200".
std::string UsualBaudRatesInWords() {
    std::string words;
    for (std::size_t i = 0; i < UsualBaudRates.size(); ++i) {
        // For three rates the separators are nothing, ", " and " and ": the last one is found by i
        // + 1 reaching the size.
        if (i > 0)
            words += i + 1 == UsualBaudRates.size() ? " and " : ", ";
        words += std::to_string(UsualBaudRates[i]);
    }
    return words;
}

// The rate --baud gives, in `rate` (left empty when the option is not given). Every
// subcommand with the option takes the same rates, those a terminal device takes; false,
// with the usage error in exitCode, for any other value.
bool GivenBaudRate(const Run& run, std::string_view name, std::optional<int>& rate, int& exitCode) {
    const auto baud = run.arguments.values.find("baud");
    if (baud == run.arguments.values.end())
        return true;
    // The range check alone would let through numbers between the usual rates, hence the second
    // test. `rate` may hold such a number when false is returned, so callers have to stop then and
    // not use it.
    rate = WholeNumberIn(baud->second, 1, HighestBaudRate);
    if (rate && IsUsualBaudRate(*rate))
        return true;
    exitCode = run.UsageError(name, "--baud takes one of the rates " + UsualBaudRatesInWords());
    return false;
}

// Kept apart from FlowRules because say alone takes the flow options. For the other sending
// subcommands the reader refuses --flow, and LineOf then finds neither flag and keeps the stored
// setting.
const std::vector<OptionRule> LineRules{{"port", true}, {"baud", true}};
const std::vector<OptionRule> FlowRules{{"flow", false}, {"no-flow", false}};

// The line of a sending subcommand: the options given, the settings file's port, rate and
// flow control for the rest; or the usage error of a bad option.
std::optional<ChipSendLine> LineOf(const Run& run, std::string_view name, int& exitCode) {
    const SettingsFile settings(run.files.settings);
    // Has answers false for an option that the subcommand's rules do not know, so LineOf serves
    // them all: without --yes and --no-sound among the rules, AnswerYes is false and Sound is
    // true. Progress is shown only when standard error is a terminal, where a line can be redrawn
    // in place.
    ChipSendLine line{.PortText = settings.Port(),
                      .BaudRate = settings.BaudRate(),
                      .FlowControl = settings.FlowControl(),
                      .AnswerYes = run.arguments.Has("yes"),
                      .ChipMemoryFile = run.files.chipMemory,
                      .ShowProgress = run.streams.errIsTerminal,
                      .Sound = !run.arguments.Has("no-sound")};
    const auto& values = run.arguments.values;
    if (const auto port = values.find("port"); port != values.end())
        line.PortText = port->second;
    std::optional<int> rate;
    if (!GivenBaudRate(run, name, rate, exitCode))
        return std::nullopt;
    // The line keeps its rate as text, as the settings file gives it. A rate from --baud has been
    // checked by now; the stored one is passed on as it stands.
    if (rate)
        line.BaudRate = std::to_string(*rate);
    // Refused before either is applied, since the two assignments below would otherwise let
    // --no-flow win without a word.
    if (run.arguments.Has("flow") && run.arguments.Has("no-flow")) {
        exitCode = run.UsageError(name, "--flow and --no-flow cannot both be given");
        return std::nullopt;
    }
    if (run.arguments.Has("flow"))
        line.FlowControl = true;
    if (run.arguments.Has("no-flow"))
        line.FlowControl = false;
    return line;
}

// A virtual chip that will not find its memory in its file (one of another size) is said
// to start fresh, once, before the send.
void TellChipMemoryFreshStart(const Run& run, std::string_view name, const ChipSendLine& line) {
    // The port's text is turned into a device name before it is compared, so that the spellings
    // this platform accepts for a port are judged alike.
    if (SerialDeviceName(line.PortText, ThisPlatformsPortNaming()) != VirtualChipPortName ||
        line.ChipMemoryFile.empty())
        return;
    if (const std::optional<std::string> reason =
            ChipMemoryFile::FreshStartReasonOf(line.ChipMemoryFile))
        run.streams.err << "tellomat " << name << ": " << *reason << "\n";
}

// Sends a command string (no phrase) on the line the options give. A command that writes the
// chip's memory is refused on the virtual port while another process's chip owns the data
// folder's memory: this run's chip could not keep what it stored, and the other would not
// hear it.
int SendCommand(const Run& run, const std::string& name, const std::string& command,
                bool interruptible, bool writesMemory = false) {
    // Serves the commands that are fixed strings or images: the test string, the EEPROM image and
    // the event configuration. The steps run from what costs nothing to what cannot be taken back:
    // the options, then the memory's owner, then the note on a fresh start, then the send.
    int exitCode = SubcommandDone;
    const std::optional<ChipSendLine> line = LineOf(run, name, exitCode);
    if (!line)
        return exitCode;
    // A real port is not held up by this check, since the memory written there is that of the
    // device and not the file in the data folder.
    if (writesMemory && !line->ChipMemoryFile.empty() &&
        SerialDeviceName(line->PortText, ThisPlatformsPortNaming()) == VirtualChipPortName)
        if (const std::optional<long> holder = ChipMemoryHolder(line->ChipMemoryFile))
            return run.Failure(name, ChipMemoryInUseMessage(line->ChipMemoryFile, *holder) +
                                         "; send to that chip's device instead (--port with "
                                         "the device `tellomat chip` printed)");
    TellChipMemoryFreshStart(run, name, *line);
    // The false says that this is no phrase; Say passes true in the same place. The send's own
    // exit code is handed on unchanged.
    return SendOnChipLine(name, *line, command, false, interruptible, run.streams.err);
}

// One wording for the subcommands that are driven by options alone: stop, test and chip.
int NoPositional(const Run& run, std::string_view name) {
    return run.UsageError(name, "takes no arguments but its options");
}

// Goes to StopOnChipLine and not through SendCommand, so neither the owner of the chip's memory
// nor its fresh start is looked at before a stop.
int Stop(const Run& run) {
    if (!run.arguments.positional.empty())
        return NoPositional(run, "stop");
    int exitCode = SubcommandDone;
    const std::optional<ChipSendLine> line = LineOf(run, "stop", exitCode);
    if (!line)
        return exitCode;
    return StopOnChipLine("stop", *line, run.streams.err);
}

int Test(const Run& run) {
    if (!run.arguments.positional.empty())
        return NoPositional(run, "test");
    // Sent as not interruptible, unlike a phrase or an EEPROM image, and without the memory check,
    // as writesMemory keeps its default of false.
    return SendCommand(run, "test", TestString(), false);
}

// The bytes Say It sends for the one TEXT: the voice prefix unless --no-prefix, then its codes;
// a bound that cut the translation is told in `cut`.
std::optional<std::string> SayItCodes(const Run& run, std::string_view name, int& exitCode,
                                      std::string& cut) {
    // Shared by say and wav, so that a WAV file holds what would be sent. When it returns nothing,
    // `exitCode` has been set by the helper that failed, and the caller returns it as it is. TEXT
    // comes first, so standard input is read to its end before a bad --volume is told.
    const std::optional<std::string> text = OneText(run, name, exitCode);
    if (!text)
        return std::nullopt;
    std::string codes;
    // With --no-prefix the voice options are not looked at, so their values are not checked
    // either.
    if (!run.arguments.Has("no-prefix")) {
        const std::optional<std::string> prefix = VoicePrefix(run, name, exitCode);
        if (!prefix)
            return std::nullopt;
        codes = *prefix;
    }
    const std::optional<TranslatedSayData> translated = TranslatedText(run, name, *text, exitCode);
    if (!translated)
        return std::nullopt;
    // Left to the caller to tell, since the message must follow the send or the file.
    cut = TranslationCutMessage(translated->cut);
    return codes + translated->codes;
}

int Say(const Run& run) {
    int exitCode = SubcommandDone;
    std::string cut;
    const std::optional<std::string> codes = SayItCodes(run, "say", exitCode, cut);
    if (!codes)
        return exitCode;
    // Read after the translation, so the notes on left-out words come before the usage error of a
    // bad --baud. Nothing has been sent at that point.
    const std::optional<ChipSendLine> line = LineOf(run, "say", exitCode);
    if (!line)
        return exitCode;
    TellChipMemoryFreshStart(run, "say", *line);
    // Asked before the send, so that a phrase with speech in it does not start on a virtual chip
    // that could not speak it.
    if (const std::string missing = SpeechMissingOnLine(*line, *codes); !missing.empty()) {
        run.streams.err << "tellomat say: " << missing << "\n";
        return SubcommandFailed;
    }
    // The send is an argument of the call and so is over before AfterTranslation runs. A phrase
    // that was cut is still sent as far as it goes, and the run then ends with a failure.
    return run.AfterTranslation("say", cut,
                                SendOnChipLine("say", *line, *codes, true, true, run.streams.err));
}

int Wav(const Run& run) {
    if (!run.FolderThere("wav"))
        return SubcommandFailed;
    // The reader stores options without their dashes, so "-o FILE" is found under "o". An empty
    // name is refused like a missing one, before the text is read or translated.
    const auto file = run.arguments.values.find("o");
    if (file == run.arguments.values.end() || file->second.empty())
        return run.UsageError("wav", "needs -o FILE, the WAV file to write");
    int exitCode = SubcommandDone;
    std::string cut;
    const std::optional<std::string> codes = SayItCodes(run, "wav", exitCode, cut);
    if (!codes)
        return exitCode;
    // No line is made here, as nothing is sent to a port: the codes go to the file's writer with
    // the chip memory's file. As in Say, the writing is over before the cut is told.
    return run.AfterTranslation(
        "wav", cut,
        WriteChipWav(*codes, file->second, run.files.chipMemory, run.streams.out, run.streams.err));
}

int Chip(const Run& run) {
    if (!run.arguments.positional.empty())
        return NoPositional(run, "chip");
    ChipOnTerminalOptions options{.BaudRate = DefaultBaudRate,
                                  .Sound = !run.arguments.Has("no-sound"),
                                  .MemoryFile = run.files.chipMemory};
    std::optional<int> rate;
    int exitCode = SubcommandDone;
    if (!GivenBaudRate(run, "chip", rate, exitCode))
        return exitCode;
    // The rate is taken from --baud, then from the settings file, then from DefaultBaudRate. A
    // wrong --baud is an error, while a stored text that is no number or no usual rate is passed
    // over, and the default set above stays.
    if (rate) {
        options.BaudRate = *rate;
    } else if (const std::optional<int> stored =
                   WholeNumberIn(SettingsFile(run.files.settings).BaudRate(), 1, 4000000);
               stored && IsUsualBaudRate(*stored)) {
        options.BaudRate = *stored;
    }
    return RunChipOnTerminal(options, run.streams.out, run.streams.err);
}

int Translate(const Run& run) {
    // Checked before TEXT, so that a mistyped folder is told without waiting for standard input.
    if (!run.FolderThere("translate"))
        return SubcommandFailed;
    int exitCode = SubcommandDone;
    const std::optional<std::string> text = OneText(run, "translate", exitCode);
    if (!text)
        return exitCode;
    const std::shared_ptr<const DictionaryEntries> entries =
        ReadDictionary(run.files, run.streams.err, "translate");
    if (!entries)
        return SubcommandFailed;
    // Calls the translator itself and not TranslatedText, because the mnemonic text is wanted here
    // and not the codes. The order is the same: translate, tell the spans, write the result, then
    // let AfterTranslation settle the code.
    const MnemonicTranslation translation =
        TranslateToMnemonics(*text, *entries, {}, run.Proposals());
    run.Tell("translate", translation.notes.spans);
    run.streams.out << translation.text << "\n";
    return run.AfterTranslation("translate", TranslationCutMessage(translation.cut),
                                SubcommandDone);
}

int Codes(const Run& run) {
    if (!run.FolderThere("codes"))
        return SubcommandFailed;
    int exitCode = SubcommandDone;
    const std::optional<std::string> text = OneText(run, "codes", exitCode);
    if (!text)
        return exitCode;
    const auto formatName = run.arguments.values.find("format");
    // A missing --format means the list, while a name that CodeFormatNamed does not know leaves
    // the optional empty and becomes the usage error below.
    const std::optional<CodeFormat> format = formatName == run.arguments.values.end()
                                                 ? CodeFormat::List
                                                 : CodeFormatNamed(formatName->second);
    if (!format)
        return run.UsageError("codes", "--format takes list, bytes, hex or c");
    const auto nameGiven = run.arguments.values.find("name");
    const std::string arrayName =
        nameGiven == run.arguments.values.end() ? "phrase" : nameGiven->second;
    // The shape is judged first and reserved names after it, so each mistake gets its own message.
    // Both checks run whatever the format, so a bad --name is refused with --format hex too.
    if (!IsCIdentifier(arrayName))
        return run.UsageError("codes", "--name takes a C name (letters, digits and _)");
    if (IsReservedInC(arrayName))
        return run.UsageError("codes", "--name takes a C name of your own, not '" + arrayName +
                                           "', which C or C++ keeps for itself");
    std::string codes;
    // The prefix has to be asked for here, where say and wav add it unless told not to. Without
    // --prefix the voice options are accepted but not read.
    if (run.arguments.Has("prefix")) {
        const std::optional<std::string> prefix = VoicePrefix(run, "codes", exitCode);
        if (!prefix)
            return exitCode;
        codes = *prefix;
    }
    const std::optional<TranslatedSayData> translated =
        TranslatedText(run, "codes", *text, exitCode);
    if (!translated)
        return exitCode;
    codes += translated->codes;
    const std::string cut = TranslationCutMessage(translated->cut);
    // The prefix counts: with --prefix a text that says nothing can still give an array. Failure
    // is evaluated first as an argument, so its message stands before the one about a cut, and its
    // code is what AfterTranslation gets.
    if (codes.empty() && *format == CodeFormat::C)
        return run.AfterTranslation(
            "codes", cut,
            run.Failure("codes", "the text gives no codes, and C has no empty array"));
    // Written as FormatCodes gives it, with nothing added, which keeps --format bytes free of a
    // stray line break.
    run.streams.out << FormatCodes(codes, *format, arrayName);
    return run.AfterTranslation("codes", cut, SubcommandDone);
}

// The EEPROM phrase image of the stored phrases, translated as a TEXT is, with what each phrase
// said by proposal or left out told; nothing, the failure told, when the dictionary cannot be
// read.
std::optional<std::string> PhraseImage(const Run& run, std::optional<PhraseCut>& cut) {
    // Shared by show and write, so the image shown is made in the same way as the one sent. The
    // phrases come from the settings file as text and are translated anew here, so a changed
    // dictionary changes the image without the phrases being stored again.
    const std::shared_ptr<const DictionaryEntries> entries =
        ReadDictionary(run.files, run.streams.err, "eeprom");
    if (!entries)
        return std::nullopt;
    std::vector<PhraseSpan> spans;
    std::string image = EepromPhraseString(LoadEepromPhrases(SettingsFile(run.files.settings)),
                                           *entries, run.Proposals(), &cut, &spans);
    // Tell takes a list, so each span is wrapped in one of its own to get its phrase number in
    // front.
    for (const PhraseSpan& said : spans)
        run.Tell("eeprom", {said.span}, "phrase " + std::to_string(said.phrase) + ": ");
    return image;
}

int EepromShow(const Run& run) {
    if (!run.FolderThere("eeprom"))
        return SubcommandFailed;
    std::optional<PhraseCut> cut;
    const std::optional<std::string> made = PhraseImage(run, cut);
    if (!made)
        return SubcommandFailed;
    const std::string& image = *made;
    std::ostream& out = run.streams.out;
    out << FormatCodes(image, CodeFormat::Hex, {}) << UsedText(UsedCount(image)) << "\n";
    // The phrases as the chip reads them back from the image; the chip holds no more of an
    // image than its memory.
    ChipMemory memory{};
    // Filled with the mark of an empty entry first, so that the part a short image does not reach
    // reads as unused and not as zeros.
    memory.fill(EmptyPhraseEntry);
    // The smaller of the two sizes is copied: an image larger than the memory would otherwise be
    // written past its end.
    std::copy_n(image.begin(), std::min(image.size(), memory.size()), memory.begin());
    for (const StoredPhrase& phrase : ReadStoredPhrases(memory)) {
        out << "phrase " << phrase.Number << ": ";
        // A start equal to the fill value means that the phrase has no entry; its length and text
        // are then not printed.
        if (phrase.Start == EmptyPhraseEntry)
            out << "empty\n";
        else
            out << "offset " << phrase.Start << ", " << phrase.Length
                << (phrase.Length == 1 ? " byte" : " bytes") << (phrase.Text.empty() ? "" : ": ")
                << phrase.Text << "\n";
    }
    // Only told, with no effect on the exit code: show still prints the whole image, whereas
    // EepromWrite refuses the same size.
    if (image.size() > MaximumImageSize)
        run.streams.err << "tellomat eeprom show: the image takes " << image.size()
                        << " bytes, more than the " << MaximumImageSize
                        << " the chip has room for; it cannot be written\n";
    return run.AfterTranslation("eeprom", cut ? PhraseCutMessage(*cut) : std::string(),
                                SubcommandDone);
}

int EepromSet(const Run& run) {
    const std::vector<std::string>& words = run.arguments.positional;
    // The three are "set" itself, the number and the TEXT, so a text of several words has to be
    // quoted in the shell to arrive as one.
    if (words.size() != 3)
        return run.UsageError("eeprom",
                              "set needs a phrase number N (" + PhraseNumbers() + ") and a TEXT");
    const std::optional<int> number = WholeNumberIn(words[1], 0, PhraseCount - 1);
    if (!number)
        return run.UsageError("eeprom", "the phrase number is " + PhraseNumbers() + ", not '" +
                                            words[1] + "'");
    // The data folder is made on first use, as the windows make it at start.
    std::error_code notMade;
    // create_directories also returns false when the folder is already there, so false alone is no
    // failure; the error code has to be set as well. A settings path without a folder in it skips
    // the step.
    if (const std::filesystem::path folder = run.files.settings.parent_path();
        !folder.empty() && !std::filesystem::create_directories(folder, notMade) && notMade)
        return run.Failure("eeprom", "the settings could not be saved: " +
                                         run.files.settings.string() + ": " + notMade.message());
    SettingsFile settings(run.files.settings);
    // Read before anything is saved, so standard input that fails leaves the stored phrase as it
    // was.
    const std::optional<std::string> text =
        TextOf(words[2], run.streams.in, run.streams.err, "eeprom");
    if (!text)
        return SubcommandFailed;
    // TEXT is stored as written, without a look at the dictionary; show and write translate it
    // later.
    SaveEepromPhrase(settings, *number, *text);
    // The save returns nothing itself. A write that failed has to be fetched from the settings
    // object, or the run would end as done with the phrase lost.
    if (const std::optional<std::string> failure = settings.TakeWriteFailure())
        return run.Failure("eeprom", "the settings could not be saved: " + *failure);
    return SubcommandDone;
}

int EepromWrite(const Run& run) {
    std::optional<PhraseCut> cut;
    const std::optional<std::string> made = PhraseImage(run, cut);
    if (!made)
        return SubcommandFailed;
    const std::string& image = *made;
    // Refused before the line's options are read or a port is used, so an image that is too large
    // sends no part of itself.
    if (image.size() > MaximumImageSize)
        return run.Failure("eeprom", std::string(ImageTooLargeMessage));
    // The two flags are interruptible and writesMemory: Ctrl+C can stop the long send, and a
    // virtual chip's memory owned by another process refuses it. A cut is told after the send,
    // whose code stays if it is not done.
    return run.AfterTranslation(
        "eeprom", cut ? PhraseCutMessage(*cut) : std::string(),
        SendCommand(run, "eeprom", EepromPhraseImageWrite(image), true, true));
}

// The order of the tests carries the rules: write is taken first, as it alone may have --port and
// --baud, so the test after it can refuse both for whatever is left.
int Eeprom(const Run& run) {
    const std::vector<std::string>& words = run.arguments.positional;
    const bool lineOptions = run.arguments.Has("port") || run.arguments.Has("baud");
    if (words.size() == 1 && words.front() == "write")
        return EepromWrite(run);
    if (lineOptions)
        return run.UsageError("eeprom", "--port and --baud go with write alone");
    if (words.size() == 1 && words.front() == "show")
        return EepromShow(run);
    // Taken with any number of words, so that EepromSet can say what is missing; "show" with a
    // word too many falls through to the general message.
    if (!words.empty() && words.front() == "set")
        return EepromSet(run);
    return run.UsageError("eeprom", "say show, write or set");
}

int EventsWrite(const Run& run) {
    EventSettings settings = LoadEventSettings(SettingsFile(run.files.settings));
    // The SCP node is not stored: node 0 unless given, as the window starts.
    settings.ScpNode = "0";
    if (const auto node = run.arguments.values.find("node"); node != run.arguments.values.end()) {
        // The highest node is the largest number that fits in ScpNodeBits bits: 3 bits would give
        // (1 << 3) - 1 = 7. The value is only checked here and passed on as the text that was
        // given.
        if (!WholeNumberIn(node->second, 0, (1 << ScpNodeBits) - 1))
            return run.UsageError("events", "--node takes a whole number from 0 to " +
                                                std::to_string((1 << ScpNodeBits) - 1));
        settings.ScpNode = node->second;
    }
    // The flags are not interruptible and writesMemory, so the configuration is sent without a
    // stop by Ctrl+C being offered, and a memory in use refuses it as it does the EEPROM image.
    return SendCommand(run, "events", EventConfigurationWrite(EncodeEventConfiguration(settings)),
                       false, true);
}

int Events(const Run& run) {
    const std::vector<std::string>& words = run.arguments.positional;
    if (words.size() == 1 && words.front() == "write")
        return EventsWrite(run);
    // Write has returned by now, so its options are refused here for whatever remains, show among
    // them.
    if (words.size() != 1 || words.front() != "show" || run.arguments.Has("port") ||
        run.arguments.Has("baud") || run.arguments.Has("node"))
        return run.UsageError("events", "say show, or write with its options");
    if (!run.FolderThere("events"))
        return SubcommandFailed;
    // Encoded by the same function that EventsWrite uses, so the words below describe bytes and
    // not the settings as they were typed.
    const EventConfigurationBytes bytes =
        EncodeEventConfiguration(LoadEventSettings(SettingsFile(run.files.settings)));
    std::ostream& out = run.streams.out;
    for (int event = 0; event < InputEventCount; ++event)
        out << EventInWords(EventOffset(event), bytes.Events[static_cast<std::size_t>(event)])
            << "\n";
    // The power-up event is kept outside the array of input events, so it is printed by itself
    // after the loop, with its offset taken from PowerUpRow.
    out << EventInWords(EventOffset(PowerUpRow), bytes.PowerUpEvent) << "\n";
    for (const std::string& line : OutputConfigurationInWords(bytes.Configuration238))
        out << line << "\n";
    for (const std::string& line : StartupConfigurationInWords(bytes.Configuration239))
        out << line << "\n";
    return SubcommandDone;
}

// The words of the arguments, "-" standing for the words of standard input; nothing, the
// failure told, when standard input cannot be read.
std::optional<std::vector<std::string>> WordsOf(const Run& run) {
    std::vector<std::string> words;
    for (const std::string& argument : run.arguments.positional) {
        const std::optional<std::string> text =
            TextOf(argument, run.streams.in, run.streams.err, "propose");
        if (!text)
            return std::nullopt;
        // Ordinary arguments are split too: "red blue" in quotes gives two words, and an argument
        // of blanks gives none.
        std::istringstream split(*text);
        for (std::string word; split >> word;)
            words.push_back(word);
    }
    return words;
}

int Propose(const Run& run) {
    if (run.arguments.positional.empty())
        return run.UsageError("propose", "needs one WORD or more (or - to read standard input)");
    // Read in full before the first proposal, so standard input that fails prints no lines at all.
    // Empty input gives no words, and the run then ends as done without output.
    const std::optional<std::vector<std::string>> words = WordsOf(run);
    if (!words)
        return SubcommandFailed;
    // A word without a proposal does not end the run; the others are still printed, and the exit
    // code tells at the end that one was missing.
    bool allProposed = true;
    for (const std::string& word : *words) {
        const std::string proposal = ProposeSayData(word);
        // A key of the dictionary file cannot hold "=", and a word that says nothing has no
        // entry to give.
        if (proposal.empty() || word.find('=') != std::string::npos) {
            // Not a word without a proposal, but none for any word.
            if (const std::string missing = SpeechEngineMissing(); !missing.empty()) {
                run.streams.err << "tellomat propose: " << missing << "\n";
                return SubcommandFailed;
            }
            run.streams.err << "tellomat propose: no proposal for " << word << "\n";
            allProposed = false;
            continue;
        }
        // Lower case is applied to the key alone, so "Hello" prints "hello=" and then the proposal
        // as it came.
        run.streams.out << LowerCaseLetters(word) << "=" << proposal << "\n";
    }
    return allProposed ? SubcommandDone : SubcommandFailed;
}

// The first list is taken by value, so the shared rule lists stay as they are and the calls can be
// nested to join several.
std::vector<OptionRule> With(std::vector<OptionRule> rules, const std::vector<OptionRule>& more) {
    rules.insert(rules.end(), more.begin(), more.end());
    return rules;
}

// Declared ahead because the two need each other: the table holds Help, and Help looks its
// argument up in the table.
int Help(const Run& run);

// The table behind running, finding and helping. A row's rules decide what the reader accepts, and
// its synopsis and details are only text, so a changed option has to be changed in both. The order
// of the rows is the order of the summary.
const std::vector<Subcommand>& Subcommands() {
    using enum VoiceSettingIndex;
    // Built on the first call, by which time the rule lists above are set up, provided no static
    // initializer in another file calls in here. It is not changed afterwards, so pointers to its
    // rows stay good.
    static const std::vector<Subcommand> subcommands{
        {"translate", "translate TEXT [--strict] [--dictionary-only]",
         "the mnemonic text of a Say Data, through the dictionary", std::string(TranslationDetails),
         TranslationRules, Translate},
        {"codes",
         "codes TEXT [--prefix] [--format list|bytes|hex|c] [--name NAME] [--strict]\n"
         "       [--dictionary-only]",
         "the codes of a Say Data, for a firmware",
         "  --format list   the code list, \"128, 131\" (the default)\n"
         "  --format bytes  the raw bytes\n"
         "  --format hex    two hexadecimal digits a byte\n"
         "  --format c      a C array: static const unsigned char NAME[] = { ... };\n"
         "  --name NAME     the C array's name (phrase unless given)\n"
         "  --prefix        the voice-control prefix in front, from --volume N (" +
             VoiceRange(Volume) + "),\n                  --speed N (" + VoiceRange(Speed) +
             "), --pitch N (" + VoiceRange(Pitch) + "), --bend N (" + VoiceRange(Bend) +
             "), each the\n"
             "                  phrase editor's default unless given\n" +
             std::string(TranslationDetails),
         With(With({{"prefix", false}, {"format", true}, {"name", true}}, VoiceRules),
              TranslationRules),
         Codes},
        {"say",
         "say TEXT [--port P] [--baud N] [--volume N --speed N --pitch N --bend N] [--no-prefix]\n"
         "       [--flow | --no-flow] [--yes] [--no-sound] [--strict] [--dictionary-only]",
         "says a phrase on the chip, as the phrase editor's Say It",
         "  Returns when the port holds nothing more; on the virtual chip, when the chip has\n"
         "  played it all (and the PC's sound output has played it), or waits at a WAIT (told\n"
         "  on standard error). Ctrl+C stops it after\n"
         "  the code being sent and sends the stop and reset (exit 130; 143 for SIGTERM).\n"
         "  --volume N --speed N --pitch N --bend N\n"
         "                  the voice-control prefix: volume " +
             VoiceRange(Volume) + ", speed " + VoiceRange(Speed) + ", pitch " + VoiceRange(Pitch) +
             ",\n                  bend " + VoiceRange(Bend) +
             ", each the phrase editor's default unless given\n"
             "  --no-prefix     no voice-control prefix\n"
             "  --flow, --no-flow\n"
             "                  flow control on or off (the stored setting unless given)\n"
             "  --yes           sends " +
             std::to_string(InputBufferSize) +
             " codes or more without flow control, which the chip may\n"
             "                  not all play (refused unless given)\n"
             "  --port P        a port number, a device or virtual (the stored port unless given)\n"
             "  --baud N        the line rate (the stored rate unless given)\n"
             "  --no-sound      the virtual chip plays in silence\n" +
             std::string(TranslationDetails),
         With(With(With({{"no-prefix", false}, {"yes", false}, {"no-sound", false}}, VoiceRules),
                   With(FlowRules, LineRules)),
              TranslationRules),
         Say},
        {"wav",
         "wav TEXT -o FILE [--no-prefix] [--volume N --speed N --pitch N --bend N] [--strict]\n"
         "       [--dictionary-only]",
         "writes what the virtual chip plays of a phrase as a WAV file",
         "  The bytes Say It sends, played by the virtual chip fed as a flow-controlled line\n"
         "  feeds it, as 16-bit mono sound at 22,050 samples a second. The chip starts with\n"
         "  the memory kept in VirtualChip.bin, so '\\PLAY \\0' holds stored phrase 0; a\n"
         "  phrase that plays nothing writes no file.\n"
         "  -o FILE         the WAV file to write (replaced whole, or left as it was); - for\n"
         "                  standard output\n"
         "  --volume N --speed N --pitch N --bend N\n"
         "                  the voice-control prefix, as for say\n"
         "  --no-prefix     no voice-control prefix\n" +
             std::string(TranslationDetails),
         With(With({{"o", true}, {"no-prefix", false}}, VoiceRules), TranslationRules), Wav},
        {"eeprom",
         "eeprom show | eeprom write [--port P] [--baud N] | eeprom set N TEXT\n"
         "       (show and write also [--strict] [--dictionary-only])",
         "the sixteen stored phrases: show the image, write it to the chip, store phrase N",
         "  show        the image in hex, the used count, and each phrase's offset, length and\n"
         "              codes, a line each\n"
         "  write       writes the image to the chip's EEPROM (refused over " +
             std::to_string(PhraseImageCapacity) +
             " bytes);\n"
             "              Ctrl+C stops it and sends the stop and reset (exit 130; 143 for\n"
             "              SIGTERM)\n"
             "  set N TEXT  stores phrase N (" +
             PhraseNumbers() +
             ") in the settings file\n"
             "  --port P    a port number, a device or virtual (the stored port unless given)\n"
             "  --baud N    the line rate (the stored rate unless given)\n" +
             std::string(TranslationDetails),
         With(LineRules, TranslationRules), Eeprom},
        {"events", "events show | events write [--node N] [--port P] [--baud N]",
         "the stored event configuration: show it in words, write it to the chip",
         "  show       each event in the words the chip monitor uses\n"
         "  write      writes the configuration to the chip\n"
         "  --node N   the SCP node, 0 to " +
             std::to_string((1 << ScpNodeBits) - 1) +
             " (0 unless given)\n"
             "  --port P   a port number, a device or virtual (the stored port unless given)\n"
             "  --baud N   the line rate (the stored rate unless given)\n",
         With({{"node", true}}, LineRules), Events},
        {"stop", "stop [--port P] [--baud N]",
         "stops the chip and resets its voice controls, as Shut Up",
         "  --port P   a port number, a device or virtual (the stored port unless given)\n"
         "  --baud N   the line rate (the stored rate unless given)\n",
         LineRules, Stop},
        {"test", "test [--port P] [--baud N]", "sends the test string, as Test Serial Connection",
         "  --port P   a port number, a device or virtual (the stored port unless given)\n"
         "  --baud N   the line rate (the stored rate unless given)\n",
         LineRules, Test},
        {"chip",
         "chip [--baud N] [--no-sound]",
         "runs a virtual chip for other programs, printing what it hears",
         "  Prints the device to open on the first line, then what the chip hears and does, a\n"
         "  line each, as the chip monitor shows it, until Ctrl+C (exit 130; 143 for SIGTERM).\n"
         "  The chip reads at the rate the other program sets and writes nothing back; it\n"
         "  keeps its memory in VirtualChip.bin in the data folder, as --port virtual does.\n"
         "  --baud N     the line rate until the other program sets one (the stored rate\n"
         "               unless given)\n"
         "  --no-sound   plays nothing on the PC's sound output\n",
         {{"baud", true}, {"no-sound", false}},
         Chip},
        {"propose",
         "propose WORD...",
         "proposed Say Data for English words, as dictionary lines",
         "  Prints word=proposal for each word, in lower case, as the dictionary file holds\n"
         "  its entries; a word with no proposal is told on standard error (exit 1).\n",
         {},
         Propose},
        {"help", "help [SUBCOMMAND]", "the options of one subcommand", "", {}, Help},
    };
    return subcommands;
}

void ShowHelpOf(const Subcommand& subcommand, std::ostream& out) {
    out << "Usage: tellomat [--data-dir DIR] " << subcommand.synopsis << "\n" << subcommand.summary;
    // TEXT is looked for first, so a synopsis with both words would get the note on TEXT. The note
    // goes between the summary and its full stop, which is why the summaries end without one.
    if (subcommand.synopsis.find("TEXT") != std::string_view::npos)
        out << "; TEXT may be - to read standard input";
    else if (subcommand.synopsis.find("WORD") != std::string_view::npos)
        out << "; WORD may be - for the words of standard input";
    out << ".\n";
    // The row of help has no details, and the test spares it an empty line at the end.
    if (!subcommand.details.empty())
        out << "\n" << subcommand.details;
    // Judged by the rules and not by the text, so a subcommand gets the list of rates as soon as
    // it accepts --baud.
    const auto takesBaud = [](const OptionRule& rule) { return rule.name == "baud"; };
    if (std::any_of(subcommand.rules.begin(), subcommand.rules.end(), takesBaud))
        out << "\n  --baud takes the rates " << UsualBaudRatesInWords() << ".\n";
}

// "--help" (or "-h") among a subcommand's options asks for its help, as `help NAME` does;
// after "--" it is a TEXT like any other.
bool AsksForHelp(const std::vector<std::string>& words) {
    // Looks at the raw words before the options are read, so "say --wrong --help" shows the help
    // and not a usage error. A "-h" where an option's value would stand counts as well.
    for (const std::string& word : words) {
        if (word == "--")
            return false;
        if (word == "--help" || word == "-h")
            return true;
    }
    return false;
}

// The row with exactly this name, upper and lower case told apart, or null. Callers may keep the
// pointer, since it leads into the static table.
const Subcommand* Find(std::string_view name) {
    for (const Subcommand& subcommand : Subcommands())
        if (subcommand.name == name)
            return &subcommand;
    return nullptr;
}

int Help(const Run& run) {
    const std::vector<std::string>& words = run.arguments.positional;
    if (words.empty()) {
        run.streams.out << "Usage: tellomat [--data-dir DIR] SUBCOMMAND ...\n\n"
                        << SubcommandSummary();
        return SubcommandDone;
    }
    // Options do not get this far: the row of help has no rules, so the reader has already refused
    // them.
    if (words.size() > 1)
        return run.UsageError("help", "takes one SUBCOMMAND at most");
    const Subcommand* subcommand = Find(words.front());
    if (!subcommand)
        return run.UsageError("help", "no such subcommand: " + words.front());
    ShowHelpOf(*subcommand, run.streams.out);
    return SubcommandDone;
}

} // namespace

bool IsSubcommandName(std::string_view word) {
    return Find(word) != nullptr;
}

// The order matters: an unknown name has no rules to read by, and a call for help has to be
// answered before the words are checked. Both that and the reader come before a Run exists, so the
// usage error is written out here in the same form as Run::UsageError.
int RunSubcommand(std::string_view name, const std::vector<std::string>& words,
                  const ProgramFiles& files, SubcommandStreams streams, bool folderGiven) {
    const Subcommand* subcommand = Find(name);
    if (!subcommand) {
        streams.err << "tellomat: no such subcommand: " << name << "\n"
                    << "Try 'tellomat help'.\n";
        return SubcommandUsageError;
    }
    if (AsksForHelp(words)) {
        ShowHelpOf(*subcommand, streams.out);
        return SubcommandDone;
    }
    // Holds the arguments themselves; the Run below only refers to them, so this has to live until
    // the subcommand has returned.
    auto read = ReadSubcommandArguments(words, subcommand->rules);
    if (const std::string* error = std::get_if<std::string>(&read)) {
        streams.err << "tellomat " << name << ": " << *error << "\n"
                    << "Try 'tellomat help " << name << "'.\n";
        return SubcommandUsageError;
    }
    // The last two values start `leftOut` and `told` afresh, so one call's left-out words do not
    // count in the next.
    const Run run{std::get<SubcommandArguments>(read), files, streams, folderGiven, false, {}};
    return subcommand->run(run);
}

std::string SubcommandSummary() {
    std::string text = "Subcommands:\n";
    for (const Subcommand& subcommand : Subcommands()) {
        std::string line = "  " + std::string(subcommand.name);
        // Pads the name to 13 columns so that the summaries line up: "  say" is 5 long and gets 8
        // blanks. The + 1 keeps one blank after a name of 11 letters or more, which would
        // otherwise touch its summary or be cut.
        line.resize(std::max<std::size_t>(line.size() + 1, 13), ' ');
        text += line + std::string(subcommand.summary) + "\n";
    }
    return text;
}
