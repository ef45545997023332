// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/app/TellomatProcess.h"
#include "tests/support/CaseName.h"
#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Runs the tellomat program on a temporary data folder and compares its exit code, standard output
// and standard error with what each case expects. One table and the stored phrases test cover what
// a run leaves out or says by proposal; a second table covers runs that must end with exit code 1
// and no output. The dictionary below serves the first group: hello has sounds, quiet has an entry
// with nothing in it, and world is absent, so it plays the missing word. The second group writes
// no dictionary file but puts a folder in its place.
constexpr const char* Dictionary = "[words]\nhello=\\HE \\EH \\LO \\OWWW\nquiet=\n";

// The proposal the program makes for a word, as `tellomat propose` prints it, in the form the
// translation gives it (no blanks between the mnemonics of one word).
QByteArray ProposalOf(const TempFolder& data, const QString& word) {
    // Asking the program itself, in the same data folder, keeps the cases free of a fixed proposal
    // text.
    const Finished run = Tellomat(data, {"propose", word});
    // EXPECT rather than ASSERT, because an ASSERT returns without a value and so cannot stand in
    // a function that returns one.
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    QByteArray line = run.out.trimmed();
    // Keeps what follows the first '=': a line x=\HE \EH becomes \HE\EH. Without an '=' indexOf
    // gives -1, and mid(0) keeps the whole line.
    return line.mid(line.indexOf('=') + 1).replace(" ", "");
}

// An aggregate: each row fills the base in its inner braces first and then the fields in this
// order, so moving a field means changing the rows too.
struct TellCase : NamedCase {
    const char* settings; // Tellomat.ini, or nullptr for none
    QStringList arguments;
    int exitCode;
    QByteArray out; // "PROPOSAL" stands for the proposal of "world"
    // Compared whole, so a name told twice or an extra line fails the case.
    QString err;
};

class LeftOutWords : public testing::TestWithParam<TellCase> {};

// What the translation left out or said by proposal is named on standard error, each thing
// once; the output is the same as without the names, and only --strict changes the exit code.
TEST_P(LeftOutWords, AreNamedOnStandardErrorOncePerRun) {
    const TellCase& c = GetParam();
    TempFolder data;
    data.Write("Tellomat.Dic", Dictionary);
    // With nullptr no settings file exists at all, which tests the default rather than a written
    // value.
    if (c.settings)
        data.Write("Tellomat.ini", c.settings);
    QByteArray out = c.out;
    // Runs propose just for the rows that need it. The replacement covers each occurrence, as in
    // the row where world stands both before and after hello.
    if (out.contains("PROPOSAL"))
        out.replace("PROPOSAL", ProposalOf(data, "world"));
    const Finished run = Tellomat(data, c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
    EXPECT_EQ(run.out, out);
    EXPECT_EQ(run.err, c.err);
}

// The rows with --strict show where it matters: world said by proposal still ends with 0, while
// world or \BOGUS left out ends with 1. Rows that repeat world expect a single message for it. The
// last row holds the limit from both sides in one run: \300 is dropped and \255 is kept.
const TellCase TellCases[] = {
    {{"a missing word is said by its proposal when the setting is absent"},
     nullptr,
     {"translate", "hello world"},
     0,
     "\\HE\\EH\\LO\\OWWWPROPOSAL\n",
     "tellomat translate: world is not in the dictionary; said by its proposal\n"},
    {{"a word said by proposal is no failure under strict"},
     "[Dictionary]\nSayProposals=1\n",
     {"translate", "--strict", "world hello world"},
     0,
     "PROPOSAL\\HE\\EH\\LO\\OWWWPROPOSAL\n",
     "tellomat translate: world is not in the dictionary; said by its proposal\n"},
    {{"the setting off leaves a missing word out"},
     "[Dictionary]\nSayProposals=0\n",
     {"translate", "hello world"},
     0,
     "\\HE\\EH\\LO\\OWWW\n",
     "tellomat translate: world is not in the dictionary and has no proposal; left out\n"},
    {{"dictionary only leaves a missing word out"},
     nullptr,
     {"translate", "hello world world", "--dictionary-only"},
     0,
     "\\HE\\EH\\LO\\OWWW\n",
     "tellomat translate: world is not in the dictionary and has no proposal; left out\n"},
    {{"strict fails on a word left out"},
     "[Dictionary]\nSayProposals=0\n",
     {"translate", "--strict", "hello world"},
     1,
     "\\HE\\EH\\LO\\OWWW\n",
     "tellomat translate: world is not in the dictionary and has no proposal; left out\n"},
    {{"a blank entry says nothing even with proposals"},
     nullptr,
     {"translate", "quiet hello"},
     0,
     "\\HE\\EH\\LO\\OWWW\n",
     "tellomat translate: quiet has a dictionary entry that says nothing; left out\n"},
    {{"a mnemonic that names no code"},
     nullptr,
     {"codes", "\\BOGUS hello"},
     0,
     "183, 131, 146, 164\n",
     "tellomat codes: \\BOGUS names no code; left out\n"},
    {{"a mnemonic that names no code under strict"},
     nullptr,
     {"codes", "\\BOGUS hello", "--strict"},
     1,
     "183, 131, 146, 164\n",
     "tellomat codes: \\BOGUS names no code; left out\n"},
    {{"a number above 255"},
     nullptr,
     {"codes", "\\IY \\300 \\255"},
     0,
     "128, 255\n",
     "tellomat codes: \\300 is a number above 255; left out\n"},
};

// The last argument makes the test names from the rows, and GoogleTest needs them to be unique
// within the table.
INSTANTIATE_TEST_SUITE_P(Table, LeftOutWords, testing::ValuesIn(TellCases), CaseName<TellCase>);

// This plain test can share its suite name with the fixture class because the table's tests are
// registered under Table/LeftOutWords.
TEST(LeftOutWords, OfTheStoredPhrasesAreNamedWithTheirPhraseAndStrictChangesOnlyTheExitCode) {
    TempFolder data;
    data.Write("Tellomat.Dic", Dictionary);
    // Phrase 0 loses its one word and phrase 1 keeps hello but loses \BOGUS, so both kinds of
    // message appear in one run.
    data.Write("Tellomat.ini", "[EEPROM]\nPhrase0=quiet\nPhrase1=hello \\BOGUS\n");
    const Finished plain = Tellomat(data, {"eeprom", "show"});
    const Finished strict = Tellomat(data, {"eeprom", "show", "--strict"});
    EXPECT_EQ(plain.exitCode, 0) << plain.err.toStdString();
    EXPECT_EQ(strict.exitCode, 1) << strict.err.toStdString();
    EXPECT_EQ(strict.out, plain.out);
    // The four bytes are the four codes of hello; \BOGUS adds none.
    EXPECT_TRUE(plain.out.contains("phrase 1: offset 16, 4 bytes: \\HE \\EH \\LO \\OWWW"))
        << plain.out.toStdString();
    // The messages come in the order of the phrases, and each names its phrase before the word.
    const QString told =
        "tellomat eeprom: phrase 0: quiet has a dictionary entry that says nothing; left out\n"
        "tellomat eeprom: phrase 1: \\BOGUS names no code; left out\n";
    EXPECT_EQ(plain.err, told);
    EXPECT_EQ(strict.err, told);
}

struct RefusalCase : NamedCase {
    QStringList arguments;
    // A part of the message to look for. FOLDER, here and in the arguments, stands for the path of
    // the temporary folder.
    const char* says;
};

class Refused : public testing::TestWithParam<RefusalCase> {};

// A data folder given that is not there, a dictionary that cannot be read and an input that
// cannot be read each fail the run with the reason, rather than translate as if nothing were
// there.
TEST_P(Refused, FailsWithTheReasonAndNoOutput) {
    TempFolder data;
    // A folder under the dictionary's name cannot be read as a file, whatever the user's
    // permissions, so the case holds for root too.
    std::filesystem::create_directory(data / "Tellomat.Dic");
    // The standard input rows use this empty folder as data folder, so that the unreadable
    // dictionary above is not what fails them.
    std::filesystem::create_directory(data / "folder");
    const QString executable = QStringLiteral(TELLOMAT_EXECUTABLE);
    QStringList arguments = GetParam().arguments;
    arguments.replaceInStrings("FOLDER", QString::fromStdString(data.Path().string()));
    // Standard input is the root folder, which reads as no text.
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(ScriptEnvironment());
    // The shell takes the executable as $0 and the arguments as "$@", so they pass through
    // unsplit. exec puts the program in the shell's place, and the exit code seen is the program's
    // own.
    process->start("sh", QStringList{"-c", "exec \"$0\" \"$@\" < /", executable} + arguments);
    process->closeWriteChannel();
    const Finished run = WaitForEnd(*process);
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    const QString says =
        QString(GetParam().says).replace("FOLDER", QString::fromStdString(data.Path().string()));
    // Looks for a part only, since some rows stop before the reason the system gives, as after
    // "Tellomat.Dic: ".
    EXPECT_TRUE(run.err.contains(says)) << run.err.toStdString();
    EXPECT_EQ(run.out, "");
}

// The first five rows name a folder that the test does not make, with --data-dir before or after
// the command. The next three meet the folder in place of the dictionary, and the last two read
// standard input through "-".
const RefusalCase RefusalCases[] = {
    {{"translate in a folder not there"},
     {"--data-dir", "FOLDER/typo", "translate", "hello"},
     "FOLDER/typo: no such folder"},
    {{"codes in a folder not there"},
     {"codes", "hello", "--data-dir", "FOLDER/typo"},
     "no such folder"},
    {{"wav in a folder not there"},
     {"--data-dir", "FOLDER/typo", "wav", "\\IY", "-o", "FOLDER/x.wav"},
     "no such folder"},
    {{"eeprom show in a folder not there"},
     {"--data-dir", "FOLDER/typo", "eeprom", "show"},
     "no such folder"},
    {{"events show in a folder not there"},
     {"--data-dir", "FOLDER/typo", "events", "show"},
     "no such folder"},
    {{"translate with a folder for a dictionary"},
     {"--data-dir", "FOLDER", "translate", "hello"},
     "the dictionary cannot be read: FOLDER/Tellomat.Dic: "},
    {{"codes with a folder for a dictionary"},
     {"--data-dir", "FOLDER", "codes", "hello"},
     "the dictionary cannot be read"},
    {{"eeprom show with a folder for a dictionary"},
     {"--data-dir", "FOLDER", "eeprom", "show"},
     "the dictionary cannot be read"},
    {{"translate of an input that cannot be read"},
     {"--data-dir", "FOLDER/folder", "translate", "-"},
     "tellomat translate: cannot read standard input: Is a directory"},
    {{"propose of an input that cannot be read"},
     {"--data-dir", "FOLDER/folder", "propose", "-"},
     "tellomat propose: cannot read standard input: Is a directory"},
};

INSTANTIATE_TEST_SUITE_P(Table, Refused, testing::ValuesIn(RefusalCases), CaseName<RefusalCase>);

} // namespace
