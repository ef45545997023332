// SPDX-License-Identifier: GPL-3.0-or-later
#include "codes/CodeText.h"
#include "codes/PauseLengths.h"
#include "codes/SpeechLengths.h"
#include "files/AtomicFile.h"
#include "tests/support/PcmMeasure.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WavRead.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Runs the program's executable as a child process, one command line at a time, and checks its
// exit code, both output streams and the files it leaves. A fixture gives the tests a data folder
// with a small dictionary and settings file; the Tellomat helpers start the process on it, wait
// for its end and gather a Result. Runs share nothing but that folder, so a test that stores and
// then shows depends on the order of its runs. Two tables feed the parameterized tests of code
// formats and command-line errors.
struct Result {
    // -1 when the program crashed, a value that none of these tests expects.
    int exitCode;
    // Kept as raw bytes, because `--format bytes` prints codes such as 0x80 that are not text.
    QByteArray out;
    QString err;
};

// The program run as a script runs it: no display, the data folder given, standard input fed.
Result Tellomat(const std::filesystem::path& data, QStringList arguments,
                const QByteArray& input = {}) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    // Dropped too, or the child would inherit a platform chosen for the test run itself.
    environment.remove("QT_QPA_PLATFORM");
    QProcess process;
    process.setProcessEnvironment(environment);
    // Prepending works backwards: first the path, then the option, so the child sees `--data-dir
    // PATH` ahead of the subcommand.
    arguments.prepend(QString::fromStdString(data.string()));
    arguments.prepend("--data-dir");
    process.start(QStringLiteral(TELLOMAT_EXECUTABLE), arguments);
    process.write(input);
    // Gives the child its end of input once the data is written; without it a run that reads `-`
    // would wait until the timeout below.
    process.closeWriteChannel();
    // An ASSERT cannot stand in a function that returns a value, so a run longer than 30 seconds
    // marks the test as failed and a Result is still returned.
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

// The usual form, on the fixture's folder. The form that takes a path lets a test name a folder
// that cannot exist.
Result Tellomat(const TempFolder& data, const QStringList& arguments,
                const QByteArray& input = {}) {
    return Tellomat(data.Path(), arguments, input);
}

// Googletest builds a new fixture object for each test, so phrases stored by one test are not
// there for the next.
class Subcommands : public testing::Test {
  protected:
    Subcommands() {
        // `greeting` leads to another entry instead of to codes, which shows whether a value is
        // itself translated.
        data.Write("Tellomat.Dic", "[words]\nhello=\\HE \\EH \\LO \\OWWW\nworld=\\WW \\AXRR \\LO "
                                   "\\OD\ngreeting=hello\n");
        // Words the dictionary lacks say nothing here, as they do without proposals.
        data.Write("Tellomat.ini", "[Dictionary]\nSayProposals=0\n");
    }
    // Protected, since each test body is a class derived from the fixture.
    TempFolder data;
};

TEST_F(Subcommands, TranslateGoesThroughTheDictionaryFromAnArgumentOrStandardInput) {
    // The spaces between the codes of an entry go, and the comma becomes the pause \P2: `hello`
    // gives four codes, then the pause, then the four of `world`.
    Result run = Tellomat(data, {"translate", "hello, world"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "\\HE\\EH\\LO\\OWWW \\P2\\WW\\AXRR\\LO\\OD\n");
    EXPECT_EQ(run.err, "");

    // `-` takes the text from standard input. `greeting` becomes `hello` and then its four codes,
    // while \IY, already a code, passes through.
    run = Tellomat(data, {"translate", "-"}, "greeting \\IY\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "\\HE\\EH\\LO\\OWWW\\IY\n") << "an entry's value is translated again";
}

// `what` also becomes the test's name; `arguments` follow the text on the command line, and `out`
// is compared in full, with its final newline or lack of one.
struct FormatCase {
    const char* what;
    QStringList arguments;
    // The table fills this from C strings, which end at the first zero byte, so a case whose
    // output holds code 0 would need its length given.
    QByteArray out;
};

class CodesFormats : public Subcommands, public testing::WithParamInterface<FormatCase> {};

TEST_P(CodesFormats, PrintTheCodesOfTheSayDataAsAsked) {
    // \IY is code 128 (hex 80) and \EH is 131 (hex 83), so every format in the table ends in the
    // same two values.
    QStringList arguments{"codes", "\\IY \\EH"};
    arguments += GetParam().arguments;
    const Result run = Tellomat(data, arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, GetParam().out);
}

// The prefix is four pairs of a code and its value: 20 for volume, 21 for speed, 22 for pitch and
// 23 for bend. The voice case tells them apart by giving 127, 0, 255 and 15. The hex case also
// covers the form `--format=hex` with an equals sign.
const FormatCase FormatCases[] = {
    {"list by default", {}, "128, 131\n"},
    {"bytes", {"--format", "bytes"}, "\x80\x83"},
    {"hex", {"--format=hex"}, "80 83\n"},
    {"c", {"--format", "c"}, "static const unsigned char phrase[] = { 128, 131 };\n"},
    {"c named",
     {"--format", "c", "--name", "hello_1"},
     "static const unsigned char hello_1[] = { 128, 131 };\n"},
    {"default prefix", {"--prefix"}, "20, 96, 21, 114, 22, 88, 23, 5, 128, 131\n"},
    {"prefix with voice",
     {"--prefix", "--volume", "127", "--speed", "0", "--pitch", "255", "--bend", "15"},
     "20, 127, 21, 0, 22, 255, 23, 15, 128, 131\n"},
};

INSTANTIATE_TEST_SUITE_P(Formats, CodesFormats, testing::ValuesIn(FormatCases),
                         [](const auto& info) {
                             std::string name;
                             // Googletest allows only letters, digits and underscores in the name,
                             // so `c named` becomes `c_named`. The cast matters because isalnum is
                             // undefined for a negative char.
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// `says` is a piece of the message that must occur in standard error, so the words around it may
// change without breaking a case.
struct ErrorCase {
    const char* what;
    QStringList arguments;
    int exitCode;
    const char* says;
};

class CommandLineErrors : public Subcommands, public testing::WithParamInterface<ErrorCase> {};

TEST_P(CommandLineErrors, AreToldOnStandardErrorWithTheirExitCodeAndNothingOnOutput) {
    const Result run = Tellomat(data, GetParam().arguments);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(GetParam().says)) << run.err.toStdString();
    // A script that pipes the output onward must not receive an error message as codes.
    EXPECT_EQ(run.out, "");
}

// Exit code 2 stands for a command line that is refused, 1 for a proper one that yields nothing:
// `nothing known` is not in the dictionary and proposals are off, so no codes remain. Ranges are
// tried one past their end, volume at 128 and phrase at 16. In `wav -o x.wav` the option takes the
// file name, so no text is left.
const ErrorCase ErrorCases[] = {
    {"unknown subcommand", {"bogus"}, 2, "no such subcommand: bogus"},
    {"unknown option", {"codes", "x", "--frob"}, 2, "unknown option --frob"},
    {"option without its value", {"codes", "x", "--format"}, 2, "--format needs a value"},
    {"no text", {"translate"}, 2, "needs one TEXT"},
    {"unknown format", {"codes", "x", "--format", "octal"}, 2, "--format takes list"},
    {"name that is no C name",
     {"codes", "\\IY", "--format", "c", "--name", "x[1]; int y"},
     2,
     "--name takes a C name"},
    {"volume out of range",
     {"codes", "\\IY", "--prefix", "--volume", "128"},
     2,
     "--volume takes a whole number from 0 to 127"},
    {"bend not a number", {"codes", "\\IY", "--prefix", "--bend", "5x"}, 2, "--bend takes"},
    {"no codes for a C array", {"codes", "nothing known", "--format", "c"}, 1, "no codes"},
    {"phrase number out of range", {"eeprom", "set", "16", "\\IY"}, 2, "0 to 15, not '16'"},
    {"eeprom without what", {"eeprom"}, 2, "show, write or set"},
    {"help of no subcommand", {"help", "bogus"}, 2, "no such subcommand: bogus"},
    {"wav without its file", {"wav", "\\IY"}, 2, "needs -o FILE"},
    {"wav without its text", {"wav", "-o", "x.wav"}, 2, "needs one TEXT"},
    {"unknown one-letter option", {"wav", "\\IY", "-q"}, 2, "unknown option -q"},
};

INSTANTIATE_TEST_SUITE_P(Errors, CommandLineErrors, testing::ValuesIn(ErrorCases),
                         [](const auto& info) {
                             std::string name;
                             // `unknown one-letter option` becomes `unknown_one_letter_option`;
                             // texts that differ only in punctuation would give the same name,
                             // which googletest refuses.
                             for (const char* c = info.param.what; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

TEST_F(Subcommands, EepromSetStoresAPhraseThatShowReadsBackFromTheImage) {
    // Stored as the word, not as its codes; the translation shows only in the listing below.
    ASSERT_EQ(Tellomat(data, {"eeprom", "set", "0", "hello"}).exitCode, 0);
    const Result set = Tellomat(data, {"eeprom", "set", "3", "-"}, "\\IY \\PITCH \\255\n");
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_NE(data.Read("Tellomat.ini").find("Phrase3=\\IY \\PITCH \\255"), std::string::npos);

    // A process of its own, so it can know the phrases only from what the two sets left in the
    // folder.
    const Result show = Tellomat(data, {"eeprom", "show"});
    EXPECT_EQ(show.exitCode, 0) << show.err.toStdString();
    const QList<QByteArray> lines = show.out.split('\n');
    // One line of image, one of usage and one for each of 16 phrases; fewer would make the indexes
    // below run past the list.
    ASSERT_GE(lines.size(), 18);
    // The start table (phrase 0 at 16, phrase 3 at 21, the rest empty), then the codes, each
    // phrase ended by FF; the pitch 255 is a parameter, not an end.
    EXPECT_EQ(lines[0],
              "10 FF FF 15 FF FF FF FF FF FF FF FF FF FF FF FF B7 83 92 A4 FF 80 16 FF FF");
    // The 25 are 16 table entries, four codes with their end mark and three codes with theirs.
    // Phrase 0 thus fills 16 to 20, which is why phrase 3 starts at 21, hex 15.
    EXPECT_EQ(lines[1], "46 used of 256") << "25 bytes and the 21 reserved";
    // Phrase n stands on line n + 2, and its byte count leaves out the end mark.
    EXPECT_EQ(lines[2], "phrase 0: offset 16, 4 bytes: \\HE \\EH \\LO \\OWWW");
    EXPECT_EQ(lines[3], "phrase 1: empty");
    EXPECT_EQ(lines[5], "phrase 3: offset 21, 3 bytes: \\IY \\PITCH \\255");
    EXPECT_EQ(lines[17], "phrase 15: empty");
}

TEST_F(Subcommands, ASettingsFileThatCannotBeWrittenFailsTheSet) {
    // The data folder lies below a regular file, where no user, root neither, can write.
    data.Write("plain", "");
    // The command line itself is in order, so the failed save gives 1 and not 2.
    const Result run = Tellomat(data / "plain" / "data", {"eeprom", "set", "1", "\\IY"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("the settings could not be saved")) << run.err.toStdString();
}

TEST_F(Subcommands, EventsShowTellsEachEventAndTheConfigurationInWords) {
    data.Write("Tellomat.ini", "[EEPROM]\nPlay3=1\nPhraseToPlay3=5\nPlay16=1\nPhraseToPlay16=2\n");
    const Result run = Tellomat(data, {"events", "show"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QList<QByteArray> lines = run.out.split('\n');
    ASSERT_GE(lines.size(), 17);
    EXPECT_EQ(lines[0], "Input #0 - Goes High: phrase 0, no play, no clear, no call, no restart");
    // Each input has two events, the high one first, so event 3 is input 1 going low; it takes its
    // phrase and play from `PhraseToPlay3` and `Play3`.
    EXPECT_EQ(lines[3], "Input #1 - Goes Low: phrase 5, play, no clear, no call, no restart");
    // Event 16 follows those of the eight inputs and tells only its phrase and whether it plays.
    EXPECT_EQ(lines[16], "Power up & Reset: phrase 2, play");
    // Neither value is in the settings written above, so these are the defaults.
    EXPECT_TRUE(run.out.contains("Auto Silence on\n"));
    EXPECT_TRUE(run.out.endsWith("SCP Node 0\n"));
}

// wav writes what a fresh chip plays of the phrase Say It sends: the voice prefix, which takes
// no time, then each sound for its length at the default speed.
TEST_F(Subcommands, WavWritesWhatTheChipPlaysOfThePhraseAsAWavFile) {
    const auto file = data / "hello.wav";
    const Result run = Tellomat(data, {"wav", "hello, world", "-o", QString::fromStdString(file)});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const auto saved = ReadWholeFile(file);
    ASSERT_TRUE(saved.has_value());
    const auto samples = ReadMonoWav(*saved, 22050);
    ASSERT_TRUE(samples.has_value());
    std::chrono::microseconds length{};
    // Only the eight sounds of the two words; the pause between them is added apart, from its own
    // table.
    for (const char code : EncodeCodeText("\\HE \\EH \\LO \\OWWW \\WW \\AXRR \\LO \\OD"))
        length += SpeechLength(static_cast<unsigned char>(code));
    // The comma is spoken as \P2. Eight sounds and one pause make nine pieces, and a sample each
    // gives the tolerance of 9 below.
    length += std::chrono::milliseconds(PauseLengthOf(2));
    // Each sound starts on a whole microsecond of chip time: a sample more or less a sound.
    EXPECT_NEAR(static_cast<double>(samples->size()),
                static_cast<double>(length.count()) * 22050 / 1e6, 9.0);
    // A silent file of the right length would pass the check above; this one needs something to be
    // heard.
    EXPECT_GE(PcmRms(*samples), 0.01);

    // A file that cannot be written (its folder is a regular file, which root cannot bypass)
    // fails and names it; the old file stays.
    const auto blocked = data / "hello.wav" / "inside.wav";
    const Result failed =
        Tellomat(data, {"wav", "hello", "-o", QString::fromStdString(blocked.string())});
    EXPECT_EQ(failed.exitCode, 1);
    EXPECT_TRUE(failed.err.contains(QString::fromStdString(blocked.string())))
        << failed.err.toStdString();
    EXPECT_EQ(failed.out, "");
    EXPECT_EQ(ReadWholeFile(file), saved);
}

TEST_F(Subcommands, HelpListsTheSubcommandsAndTheOptionsOfOne) {
    const Result all = Tellomat(data, {"--help"});
    EXPECT_EQ(all.exitCode, 0);
    // The line break and two spaces before the name and the space after it match an entry of the
    // list, not the same word inside a description.
    for (const char* name : {"translate", "codes", "say", "wav", "eeprom", "events", "stop", "test",
                             "propose", "help"})
        EXPECT_TRUE(all.out.contains(QByteArray("\n  ") + name + " ")) << name;
    const Result one = Tellomat(data, {"help", "codes"});
    EXPECT_EQ(one.exitCode, 0);
    EXPECT_TRUE(one.out.contains("--format hex")) << one.out.toStdString();
    const Result say = Tellomat(data, {"help", "say"});
    EXPECT_EQ(say.exitCode, 0);
    for (const char* option : {"--port P", "--baud N", "--no-prefix", "--yes", "--no-flow"})
        EXPECT_TRUE(say.out.contains(option)) << option << "\n" << say.out.toStdString();
    const Result events = Tellomat(data, {"help", "events"});
    EXPECT_TRUE(events.out.contains("--node N")) << events.out.toStdString();
}

} // namespace

namespace {

TEST_F(Subcommands, ProposeGivesDictionaryLinesForAWordListInOnePipe) {
    // The argument and the lines of standard input come out in the order given, with `Yes` turned
    // into the lower-case key `yes`.
    Result run = Tellomat(data, {"propose", "Yes", "-"}, "go\nkey\n");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "yes=\\IYEH \\SE\ngo=\\GO \\OWWW\nkey=\\KE \\IY\n");

    // The equals sign would end the key within the entry. The refused word sets the exit code, yet
    // `do` after it still gets its line.
    run = Tellomat(data, {"propose", "key=value", "do"});
    EXPECT_EQ(run.exitCode, 1) << "a word that cannot be a dictionary key";
    EXPECT_EQ(run.out, "do=\\DO \\UW\n");
    EXPECT_TRUE(run.err.contains("no proposal for key=value")) << run.err.toStdString();
}

} // namespace
