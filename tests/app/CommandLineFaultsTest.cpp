// SPDX-License-Identifier: GPL-3.0-or-later
// The command line where scripts meet its edges: output that cannot be written, signals in the
// middle of a WAV, options at the ends of the line.
#include "files/AtomicFile.h"
#include "tests/app/TellomatProcess.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <filesystem>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

const char* const Dictionary = "[words]\nhello=\\HE \\EH \\LO \\OWWW\n";

// The program run with its standard output going to `output` (a file or a device).
Finished TellomatWritingTo(const TempFolder& data, QStringList arguments, const QString& output) {
    QProcess process;
    process.setProcessEnvironment(ScriptEnvironment());
    process.setStandardOutputFile(output);
    arguments.prepend(QString::fromStdString(data.Path().string()));
    arguments.prepend("--data-dir");
    process.start(QStringLiteral(TELLOMAT_EXECUTABLE), arguments);
    process.closeWriteChannel();
    return WaitForEnd(process);
}

struct OutputCase : NamedCase {
    QStringList arguments;
    const char* subcommand;
};

class OutputThatCannotBeWritten : public testing::TestWithParam<OutputCase> {
  protected:
    OutputThatCannotBeWritten() { data.Write("Tellomat.Dic", Dictionary); }
    TempFolder data;
};

// /dev/full fails every write with ENOSPC, as a full disk does, and root cannot bypass it.
TEST_P(OutputThatCannotBeWritten, FailsTheSubcommandAndSaysWhy) {
    const Finished run = TellomatWritingTo(data, GetParam().arguments, "/dev/full");
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.err.toStdString(), std::string("tellomat ") + GetParam().subcommand +
                                         ": cannot write the output: No space left on device\n");

    // The same written to a file succeeds, so it is the output that failed.
    const Finished written =
        TellomatWritingTo(data, GetParam().arguments, QString::fromStdString(data / "out"));
    EXPECT_EQ(written.exitCode, 0) << written.err.toStdString();
    EXPECT_FALSE(data.Read("out").empty());
}

const OutputCase OutputCases[] = {
    {{"codes"}, {"codes", "hello"}, "codes"},
    {{"a C array"}, {"codes", "hello", "--format", "c"}, "codes"},
    {{"translate"}, {"translate", "hello"}, "translate"},
    {{"propose"}, {"propose", "yes"}, "propose"},
    {{"eeprom show"}, {"eeprom", "show"}, "eeprom"},
    {{"help"}, {"help"}, "help"},
    {{"the help of one"}, {"help", "codes"}, "help"},
    {{"a WAV on standard output"}, {"wav", "hello", "-o", "-"}, "wav"},
};

INSTANTIATE_TEST_SUITE_P(Subcommands, OutputThatCannotBeWritten, testing::ValuesIn(OutputCases),
                         CaseName<OutputCase>);

// A reader that has had enough (head) ends the subcommand without a word, whether the pipe's
// signal ends it or, where the signal is ignored, the failed write does.
TEST(OutputToAClosedPipe, EndsQuietly) {
    TempFolder data;
    std::string words;
    for (int i = 0; i < 100'000; ++i)
        words += "\\IY ";
    data.Write("words.txt", words);
    for (const char* ignore : {"", "trap '' PIPE; "}) {
        QProcess shell;
        const QString script =
            QString::fromLatin1(ignore) +
            QStringLiteral("\"$0\" --data-dir \"$1\" codes - < \"$1/words.txt\" 2> \"$1/err\" "
                           "| head -c 1 > /dev/null; echo ${PIPESTATUS[0]}");
        shell.start("bash", {"-c", script, QStringLiteral(TELLOMAT_EXECUTABLE),
                             QString::fromStdString(data.Path().string())});
        const Finished run = WaitForEnd(shell);
        EXPECT_EQ(data.Read("err"), "") << ignore;
        // Killed by SIGPIPE (141 in the shell's words), or ended by the failed write.
        const int status = run.out.trimmed().toInt();
        EXPECT_TRUE(status == 141 || status == 0) << ignore << run.out.toStdString();
        if (*ignore != '\0') {
            EXPECT_EQ(status, 0) << "the signal was ignored, so the write failed with EPIPE";
        }
    }
}

struct WavSignalCase : NamedCase {
    int signalNumber;
    bool fileBefore; // -o names a file that is there already
};

class WavOnASignal : public testing::TestWithParam<WavSignalCase> {};

// A signal while the WAV is written ends the program as it ends a send, with no half-written
// hidden file left beside the WAV and the WAV as it was.
TEST_P(WavOnASignal, EndsWithItsExitCodeAndLeavesTheFolderAsItWas) {
    TempFolder data;
    const std::string before = "the WAV of an earlier run";
    if (GetParam().fileBefore)
        data.Write("out.wav", before);
    // Ten minutes of sound, 26 MB to write.
    QString phrase;
    for (int i = 0; i < 4000; ++i)
        phrase += "\\IY ";
    const QString out = QString::fromStdString((data / "out.wav").string());
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int watch = ::inotify_init1(IN_CLOEXEC);
        ASSERT_GE(watch, 0);
        ASSERT_GE(::inotify_add_watch(watch, data.Path().c_str(), IN_CREATE), 0);
        const auto process = StartTellomat(data, {"wav", phrase, "-o", out});
        // The signal comes as soon as the temporary file is made.
        bool made = false;
        alignas(inotify_event) std::array<char, 4096> events{};
        while (!made) {
            const ssize_t got = ::read(watch, events.data(), events.size());
            ASSERT_GT(got, 0);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events.data() + at);
                made = made || std::string_view(event->name).starts_with(".out.wav.tmp-");
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        ::kill(static_cast<pid_t>(process->processId()), GetParam().signalNumber);
        const Finished run = WaitForEnd(*process);
        ::close(watch);
        // The write was done before the signal came: another try.
        if (run.exitCode == 0 && attempt < 4)
            continue;
        EXPECT_EQ(run.exitCode, 128 + GetParam().signalNumber) << run.err.toStdString();
        EXPECT_EQ(run.err, "");
        for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
            EXPECT_EQ(entry.path().filename(), "out.wav") << "left in the folder";
        if (GetParam().fileBefore)
            EXPECT_EQ(data.Read("out.wav"), before);
        else
            EXPECT_FALSE(data.Exists("out.wav"));
        return;
    }
}

const WavSignalCase WavSignalCases[] = {
    {{"Ctrl_C on a new file"}, SIGINT, false},
    {{"SIGTERM over an old file"}, SIGTERM, true},
    {{"SIGHUP on a new file"}, SIGHUP, false},
};

INSTANTIATE_TEST_SUITE_P(Signals, WavOnASignal, testing::ValuesIn(WavSignalCases),
                         CaseName<WavSignalCase>);

struct UsageCase : NamedCase {
    QStringList arguments;
    QString says; // the end of standard error
};

class CommandLineUsage : public testing::TestWithParam<UsageCase> {
  protected:
    TempFolder data;
};

TEST_P(CommandLineUsage, IsAUsageErrorThatSaysWhy) {
    const Finished run = Tellomat(data, GetParam().arguments);
    EXPECT_EQ(run.exitCode, 2) << run.err.toStdString();
    EXPECT_TRUE(run.err.endsWith(GetParam().says)) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
}

// Each array name C or C++ keeps for itself: the firmware's source would not compile.
UsageCase ReservedName(const char* what, const char* name) {
    return {{what},
            {"codes", "\\IY", "--format", "c", "--name", name},
            "not '" + QByteArray(name) +
                "', which C or C++ keeps for itself\n"
                "Try 'tellomat help codes'.\n"};
}

const UsageCase UsageCases[] = {
    {{"data dir without its folder"},
     {"--data-dir"},
     "tellomat: Missing value after '--data-dir'.\n"
     "Try 'tellomat --help' for more information.\n"},
    {{"help of two words"},
     {"help", "say", "extra"},
     "tellomat help: takes one SUBCOMMAND at most\nTry 'tellomat help help'.\n"},
    ReservedName("a C keyword", "int"),
    ReservedName("a C23 keyword", "typeof"),
    ReservedName("a C++20 keyword", "char8_t"),
    ReservedName("an alternative token", "bitand"),
    ReservedName("another alternative token", "not"),
    ReservedName("a capitalised C keyword", "_Bool"),
    ReservedName("a name kept for the compiler", "__phrase"),
};

INSTANTIATE_TEST_SUITE_P(Cases, CommandLineUsage, testing::ValuesIn(UsageCases),
                         CaseName<UsageCase>);

TEST(CommandLine, ANameThatIsNoKeywordNamesTheArray) {
    TempFolder data;
    const Finished run = Tellomat(data, {"codes", "\\IY", "--format", "c", "--name", "integer"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "static const unsigned char integer[] = { 128 };\n");
}

TEST(CommandLine, HelpAfterASubcommandIsItsHelp) {
    TempFolder data;
    const Finished help = Tellomat(data, {"help", "say"});
    ASSERT_EQ(help.exitCode, 0);
    for (const QStringList& asked : {QStringList{"say", "--help"}, QStringList{"say", "x", "-h"},
                                     QStringList{"say", "--port", "virtual", "--help"}}) {
        const Finished run = Tellomat(data, asked);
        EXPECT_EQ(run.exitCode, 0) << asked.join(' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out, help.out) << asked.join(' ').toStdString();
        EXPECT_EQ(run.err, "");
    }
    // After "--" it is a word to translate like any other.
    const Finished text = Tellomat(data, {"translate", "--", "--help"});
    EXPECT_EQ(text.exitCode, 0) << text.err.toStdString();
    EXPECT_FALSE(text.out.contains("Usage")) << text.out.toStdString();
}

TEST(CommandLine, ANewDataFolderIsMadeForTheFirstSet) {
    TempFolder data;
    const std::filesystem::path folder = data / "new" / "folder";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(
        QStringLiteral(TELLOMAT_EXECUTABLE),
        {"--data-dir", QString::fromStdString(folder.string()), "eeprom", "set", "0", "hi"});
    const Finished run = WaitForEnd(process);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    EXPECT_NE(ReadWholeFile(folder / "Tellomat.ini").value_or("").find("Phrase0=hi"),
              std::string::npos);
}

TEST(CommandLine, WavToStandardOutputIsTheFileItWouldWrite) {
    TempFolder data;
    data.Write("Tellomat.Dic", Dictionary);
    const QString file = QString::fromStdString((data / "hello.wav").string());
    ASSERT_EQ(Tellomat(data, {"wav", "hello \\IY", "-o", file}).exitCode, 0);
    const Finished run = Tellomat(data, {"wav", "hello \\IY", "-o", "-"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.toStdString(), data.Read("hello.wav"));
    EXPECT_FALSE(data.Exists("-"));
}

struct QtOptionCase : NamedCase {
    QStringList arguments;
};

class QtOwnOptions : public testing::TestWithParam<QtOptionCase> {};

// Qt's options with their values go to Qt in a window run, never read as a subcommand: -platform
// offscreen starts Qt without a display, and the run answers --version.
TEST_P(QtOwnOptions, AreQtsWithTheirValues) {
    TempFolder data;
    const Finished run = Tellomat(data, QStringList{"-platform", "offscreen"} +
                                            GetParam().arguments + QStringList{"--version"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.startsWith("tellomat ")) << run.out.toStdString();
    EXPECT_FALSE(run.err.contains("subcommand")) << run.err.toStdString();
}

const QtOptionCase QtOptionCases[] = {
    {{"platform alone"}, {}},
    {{"two dashes"}, {"--platform", "offscreen"}},
    {{"style"}, {"-style", "Fusion"}},
    {{"stylesheet"}, {"-stylesheet", "none.qss"}},
    {{"display"}, {"-display", "nowhere"}},
    {{"geometry"}, {"-geometry", "640x480"}},
    {{"qwindowgeometry"}, {"-qwindowgeometry", "640x480"}},
    {{"qwindowtitle"}, {"-qwindowtitle", "translate"}},
    {{"qwindowicon"}, {"-qwindowicon", "none.png"}},
    {{"platformtheme"}, {"-platformtheme", "none"}},
    {{"platformpluginpath"}, {"-platformpluginpath", "nowhere"}},
    {{"plugin"}, {"-plugin", "none"}},
    {{"session"}, {"-session", "codes"}},
};

INSTANTIATE_TEST_SUITE_P(Options, QtOwnOptions, testing::ValuesIn(QtOptionCases),
                         CaseName<QtOptionCase>);

} // namespace
