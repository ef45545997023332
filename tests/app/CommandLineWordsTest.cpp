// SPDX-License-Identifier: GPL-3.0-or-later
// What the command line says of itself: each subcommand's help, options where they do not
// belong, the rates --baud takes and the long-phrase question, as a terminal shows them.
#include "tests/app/TellomatProcess.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

struct HelpCase : NamedCase {
    const char* subcommand;
    const char* standardInput; // what the help says of "-"; empty for a subcommand without one
};

class SubcommandHelp : public testing::TestWithParam<HelpCase> {
  protected:
    TempFolder data;
};

// `SUB --help`, `--help SUB` and `help SUB` give the one help of that subcommand, which tells
// of standard input only where the subcommand reads it.
TEST_P(SubcommandHelp, IsTheSameEveryWayItIsAskedAndTellsOfStandardInputOnlyWhereItIsRead) {
    const QString name = GetParam().subcommand;
    const Finished help = Tellomat(data, {"help", name});
    ASSERT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: tellomat [--data-dir DIR] " + name.toUtf8() + " "))
        << help.out.toStdString();
    const QByteArray said = GetParam().standardInput;
    if (said.isEmpty())
        EXPECT_FALSE(help.out.contains("may be -")) << help.out.toStdString();
    else
        EXPECT_TRUE(help.out.contains(said)) << help.out.toStdString();

    for (const QStringList& asked : {QStringList{name, "--help"}, QStringList{"--help", name}}) {
        const Finished run = Tellomat(data, asked);
        EXPECT_EQ(run.exitCode, 0) << asked.join(' ').toStdString() << run.err.toStdString();
        EXPECT_EQ(run.out, help.out) << asked.join(' ').toStdString();
        EXPECT_EQ(run.err, "") << asked.join(' ').toStdString();
    }
}

const char* const TextFromInput = "; TEXT may be - to read standard input.\n";

const HelpCase HelpCases[] = {
    {{"translate"}, "translate", TextFromInput},
    {{"codes"}, "codes", TextFromInput},
    {{"say"}, "say", TextFromInput},
    {{"wav"}, "wav", TextFromInput},
    {{"eeprom"}, "eeprom", TextFromInput},
    {{"propose"}, "propose", "; WORD may be - for the words of standard input.\n"},
    {{"events"}, "events", ""},
    {{"stop"}, "stop", ""},
    {{"test"}, "test", ""},
    {{"chip"}, "chip", ""},
    {{"help"}, "help", ""},
};

INSTANTIATE_TEST_SUITE_P(Subcommands, SubcommandHelp, testing::ValuesIn(HelpCases),
                         CaseName<HelpCase>);

struct OptionCase : NamedCase {
    QStringList arguments;
    const char* display; // DISPLAY for the run; empty for none
    int exitCode;
    QString says; // the start of standard error; empty for anything
};

class OptionsOfTheWholeLine : public testing::TestWithParam<OptionCase> {
  protected:
    TempFolder data;
};

TEST_P(OptionsOfTheWholeLine, AreTakenOrRefusedAsAUsageError) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = ScriptEnvironment();
    if (*GetParam().display != '\0')
        environment.insert("DISPLAY", GetParam().display);
    process->setProcessEnvironment(environment);
    process->start(QStringLiteral(TELLOMAT_EXECUTABLE),
                   QStringList{"--data-dir", QString::fromStdString(data.Path().string())} +
                       GetParam().arguments);
    process->closeWriteChannel();
    const Finished run = WaitForEnd(*process);
    EXPECT_EQ(run.exitCode, GetParam().exitCode) << run.err.toStdString();
    EXPECT_TRUE(GetParam().says.isEmpty() || run.err.startsWith(GetParam().says))
        << run.err.toStdString();
}

// A display nobody serves: the window run cannot start there.
const char* const DeadDisplay = ":4093";
const char* const NoDisplay = "";

const OptionCase OptionCases[] = {
    {{"an unknown option with no display"},
     {"--bogus"},
     NoDisplay,
     2,
     "tellomat: Unknown option 'bogus'.\nTry 'tellomat --help' for more information.\n"},
    {{"an unknown option on a display nobody serves"},
     {"--bogus"},
     DeadDisplay,
     2,
     "tellomat: Unknown option 'bogus'.\n"},
    {{"an empty data folder on a display nobody serves"},
     {"--data-dir="},
     DeadDisplay,
     2,
     "tellomat: --data-dir needs a folder"},
    {{"the help on a display nobody serves"}, {"--help"}, DeadDisplay, 0, ""},
    {{"a Qt option without a value is Qt's"}, {"-reverse"}, DeadDisplay, 1, "tellomat: no display"},
    {{"an unknown option before a subcommand"},
     {"--bogus", "translate", "hello"},
     NoDisplay,
     2,
     "tellomat: --bogus is no option before a subcommand; a subcommand's options follow its "
     "name\nTry 'tellomat help translate'.\n"},
    {{"a window option before a subcommand"},
     {"--no-sound", "say", "\\IY", "--port", "virtual"},
     NoDisplay,
     2,
     "tellomat: --no-sound is no option before a subcommand"},
    {{"a short option before a subcommand"},
     {"-x", "codes", "\\IY"},
     NoDisplay,
     2,
     "tellomat: -x "},
    {{"Qt's options before a subcommand are Qt's"},
     {"-platform", "offscreen", "-reverse", "codes", "\\IY"},
     NoDisplay,
     0,
     ""},
};

INSTANTIATE_TEST_SUITE_P(Cases, OptionsOfTheWholeLine, testing::ValuesIn(OptionCases),
                         CaseName<OptionCase>);

struct BaudCase : NamedCase {
    QStringList arguments;
};

class BaudRateOption : public testing::TestWithParam<BaudCase> {
  protected:
    TempFolder data;
};

// Every subcommand with --baud takes the rates a terminal device takes, and says them in the
// same words.
TEST_P(BaudRateOption, TakesTheSameRatesEverywhere) {
    for (const char* rate : {"300", "1000", "14400", "230400", "9600x"}) {
        const Finished run = Tellomat(data, GetParam().arguments + QStringList{"--baud", rate});
        EXPECT_EQ(run.exitCode, 2) << rate << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(": --baud takes one of the rates 1200, 2400, 4800, 9600, "
                                     "19200, 38400, 57600 and 115200\n"))
            << rate << run.err.toStdString();
    }
}

const BaudCase BaudCases[] = {
    {{"say"}, {"say", "\\IY", "--port", "virtual", "--no-sound"}},
    {{"stop"}, {"stop", "--port", "virtual"}},
    {{"test"}, {"test", "--port", "virtual"}},
    {{"eeprom write"}, {"eeprom", "write", "--port", "virtual"}},
    {{"events write"}, {"events", "write", "--port", "virtual"}},
    {{"chip"}, {"chip", "--no-sound"}},
};

INSTANTIATE_TEST_SUITE_P(Subcommands, BaudRateOption, testing::ValuesIn(BaudCases),
                         CaseName<BaudCase>);

TEST(BaudRateOption, TheFastestRateSays) {
    TempFolder data;
    const Finished run =
        Tellomat(data, {"say", "\\IY", "--port", "virtual", "--no-sound", "--baud", "115200"});
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}

// The windows ask with Yes and No; a script has neither, and is told in a terminal's words
// what the question means and what to add.
TEST(LongPhrase, WithoutFlowControlIsRefusedInATerminalsWords) {
    TempFolder data;
    const Finished run = Tellomat(data, {"say", QString("\\IY ").repeated(64), "--port", "virtual",
                                         "--no-flow", "--no-sound"});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.err.toStdString(),
              "tellomat say: flow control is off and the phrase has 64 codes or more, so the chip "
              "may not play some of the codes after the 64th\n"
              "tellomat say: not sent; add --yes to send it anyway, or --flow for flow control\n");
}

} // namespace
