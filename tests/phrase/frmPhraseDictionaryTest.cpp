// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/phrase/PhraseEditorFixture.h"

#include "files/AtomicFile.h"
#include "tests/support/NamedCase.h"

#include <algorithm>
#include <csignal>
#include <filesystem>

#include <sys/resource.h>

namespace {

// Drives the Dictionary frame of the phrase editor through its buttons: loading words over or into
// the Say Data, saving the Say Data under a word, and walking to the next word and speaking it.
// Each test fills the word box and the Say Data, clicks, then looks at the window, the file or the
// bytes received. Cat has a capital letter and empty has no text, so both the case rule and the
// empty value are covered.
const char* const Words = "[words]\n"
                          "hello=\\HE \\EH \\LO \\OW\n"
                          "world=\\WW \\AXRR \\LE \\DE\n"
                          "Cat=\\KE \\AY \\TT\n"
                          "empty=\n";

class DictionaryFrameTest : public PhraseEditorTest {
  protected:
    void SetUp() override {
        // The dictionary is written before the base set-up runs, so that anything built there
        // already finds the file.
        folder.Write("Tellomat.Dic", Words);
        PhraseEditorTest::SetUp();
    }
};

TEST_F(DictionaryFrameTest, LoadOverwriteReplacesTheSayDataWithTheWordsTexts) {
    SetSayData(QStringLiteral("old text"), 3);
    for (const char* words : {"hello world", "   hello    world  "}) {
        Box("txtDict")->setText(QString::fromUtf8(words));
        Click(Button("cmdLoadOver"));
        // Each word's text is followed by one blank, the last one included. The second round
        // starts from the result of the first, so equal text also shows that nothing was appended.
        EXPECT_EQ(SayData()->toPlainText(), "\\HE \\EH \\LO \\OW \\WW \\AXRR \\LE \\DE ") << words;
        EXPECT_EQ(QApplication::focusWidget(), SayData());
    }
}

TEST_F(DictionaryFrameTest, LoadInsertKeepsTheSayDataAndInsertsAtTheCaret) {
    SetSayData(QStringLiteral("\\IY \\EH"), 3);
    Box("txtDict")->setText(QStringLiteral("cat"));
    Click(Button("cmdLoadInsert"));
    // The caret at 3 steps over the blank to 4 before the text and its closing blank go in, which
    // leaves exactly one blank in front of \EH. The key is found as cat although the file has Cat.
    EXPECT_EQ(SayData()->toPlainText(), "\\IY \\KE \\AY \\TT \\EH");
}

TEST_F(DictionaryFrameTest, AWordWithoutTextOrAnEmptyBoxLoadsLittle) {
    Box("txtDict")->setText(QStringLiteral("nosuchword"));
    Click(Button("cmdLoadOver"));
    // An unknown word counts as an empty text, and the blank that follows each word is still
    // added. An empty box has no words at all, so below not even a blank goes in.
    EXPECT_EQ(SayData()->toPlainText(), " ");
    Box("txtDict")->setText(QString());
    SetSayData(QStringLiteral("\\IY"), 3);
    Click(Button("cmdLoadInsert"));
    EXPECT_EQ(SayData()->toPlainText(), "\\IY");
    EXPECT_EQ(QApplication::focusWidget(), SayData());
}

TEST_F(DictionaryFrameTest, SaveStoresTheSayDataUnderTheTrimmedWord) {
    SetSayData(QStringLiteral("\\KE \\AE hello"), 0);
    Box("txtDict")->setText(QStringLiteral(" Dog "));
    Click(Button("cmdSave"));
    // Section and key are found whatever their case, while the file keeps Dog as it was typed,
    // without the blanks around it.
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "dog", "missing"), "\\KE \\AE hello");
    EXPECT_NE(folder.Read("Tellomat.Dic").find("Dog=\\KE \\AE hello"), std::string::npos);
    EXPECT_EQ(QApplication::focusWidget(), SayData());
}

TEST_F(DictionaryFrameTest, SaveWithSeveralWordsShowsTheMessageAndWritesNothing) {
    dialogs.Answer(DialogAnswer::OK);
    SetSayData(QStringLiteral("\\BE \\LE"), 0);
    Box("txtDict")->setText(QStringLiteral("black cat"));
    Click(Button("cmdSave"));
    // This must stop the test on failure, because the next check reads the first element.
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0],
              (ScriptedDialogs::Question{
                  "Cannot save mutil-word Dictionary entries.  Remove the spaces and try again.",
                  "Tellomat", DialogButtons::OK}));
    EXPECT_EQ(folder.Read("Tellomat.Dic"), Words);
    EXPECT_EQ(SayData()->toPlainText(), "\\BE \\LE");
    EXPECT_EQ(Box("txtDict")->text(), "black cat");
}

TEST_F(DictionaryFrameTest, SaveWithAnEmptyWordDoesNothing) {
    SetSayData(QStringLiteral("\\BE"), 0);
    Box("txtDict")->setText(QStringLiteral("   "));
    Click(Button("cmdSave"));
    EXPECT_EQ(folder.Read("Tellomat.Dic"), Words);
    EXPECT_EQ(QApplication::focusWidget(), SayData());
}

TEST_F(DictionaryFrameTest, WalkFromAnEmptyBoxLoadsAndSaysTheFirstKey) {
    Click(Button("btnNextWord"));
    EXPECT_EQ(Box("txtDict")->text(), "cat");
    EXPECT_EQ(SayData()->toPlainText(), "\\KE \\AY \\TT ");
    // Eleven bytes are the eight of the voice prefix followed by one each for \KE, \AY and \TT.
    EXPECT_EQ(Received(11), DefaultPrefix() + Codes({194, 132, 191}));
}

TEST_F(DictionaryFrameTest, WalkGoesInOrderAndWrapsAfterTheLastKey) {
    std::vector<QString> visited;
    for (int i = 0; i < 5; ++i) {
        Click(Button("btnNextWord"));
        visited.push_back(Box("txtDict")->text());
    }
    // The order is that of the keys, not of the file, where hello comes first. The fifth click
    // passes the last key and begins again at cat.
    EXPECT_EQ(visited, (std::vector<QString>{"cat", "empty", "hello", "world", "cat"}));
    chip.pty.Clear();
}

TEST_F(DictionaryFrameTest, WalkFromANonKeyFindsTheNextGreaterKey) {
    Box("txtDict")->setText(QStringLiteral("M"));
    // The box starts out checked, so this click turns the prefix off and only the four codes of
    // world arrive.
    Click(SayDataPrefixBox());
    Click(Button("btnNextWord"));
    EXPECT_EQ(Box("txtDict")->text(), "world");
    // The letter M is compared as m, which lies between hello and world.
    EXPECT_EQ(Received(4), Codes({147, 151, 145, 174}));
}

TEST_F(DictionaryFrameTest, AWordWithAnEmptyValueSaysOnlyThePrefix) {
    Box("txtDict")->setText(QStringLiteral("cat"));
    Click(Button("btnNextWord"));
    EXPECT_EQ(Box("txtDict")->text(), "empty");
    EXPECT_EQ(SayData()->toPlainText(), " ");
    // A key with an empty value is still a stop on the walk: the box shows it and the prefix is
    // sent, with no sound code after it.
    EXPECT_EQ(Received(8), DefaultPrefix());
}

TEST_F(DictionaryFrameTest, TheEndMarkRestartsTheWalk) {
    Box("txtDict")->setText(QStringLiteral("zzzzzzzzz!!!"));
    Click(Button("btnNextWord"));
    EXPECT_EQ(Box("txtDict")->text(), "cat");
    chip.pty.Clear();
}

TEST_F(DictionaryFrameTest, WordsSavedMeanwhileAreFoundAtOnce) {
    Box("txtDict")->setText(QStringLiteral("dog"));
    SetSayData(QStringLiteral("\\DO"), 0);
    Click(Button("cmdSave"));
    Box("txtDict")->setText(QStringLiteral("cat"));
    Click(Button("btnNextWord"));
    // The saved key dog falls between cat and empty, so the very next step must reach it.
    EXPECT_EQ(Box("txtDict")->text(), "dog");
    chip.pty.Clear();
}

// Saves the Say Data cannot complete, each on a real file: the user is told, the Say Data
// stays, and the file stays as it was.
struct FailedSaveCase : NamedCase {
    const char* word;
    void (*makeUnwritable)(TempFolder& folder);
    // Files may grow to this many bytes during the save, the way a full disk stops a write
    // part way (for root too).
    rlim_t fileSizeLimit = RLIM_INFINITY;
};

// Holds the process's file size limit for as long as it lives. A write past the limit then
// fails with EFBIG rather than ending the process with SIGXFSZ.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &before_);
        signalBefore_ = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit changes. A process without privileges could not raise a lowered hard
        // limit again, and a soft limit above the hard one is refused, hence the min.
        const rlimit lowered{std::min(limit, before_.rlim_max), before_.rlim_max};
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &lowered), 0);
    }
    ~FileSizeLimit() {
        // The limit goes back before the signal does, so there is no moment at which a write could
        // meet the low limit with the old signal action in force.
        setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, signalBefore_);
    }
    // A copy would restore the limit and the signal a second time, possibly in the middle of
    // another object's life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit before_{};
    void (*signalBefore_)(int) = SIG_DFL;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second Test base.
class FailedSaveTest : public DictionaryFrameTest,
                       public testing::WithParamInterface<FailedSaveCase> {};

TEST_P(FailedSaveTest, IsToldAndTheSayDataAndTheFileStay) {
    const FailedSaveCase& c = GetParam();
    c.makeUnwritable(folder);
    // Read after makeUnwritable, so that the comparison is with the state the save met, not with
    // the dictionary written in SetUp.
    const std::optional<std::string> before = ReadWholeFile(folder / "Tellomat.Dic");
    dialogs.Answer(DialogAnswer::OK);
    SetSayData(QStringLiteral("\\DO \\GG"), 0);
    Box("txtDict")->setText(QString::fromUtf8(c.word));
    {
        // The block confines the limit to the click. It would otherwise also apply to later writes
        // of the whole process, the test's own output among them.
        const FileSizeLimit limit(c.fileSizeLimit);
        Click(Button("cmdSave"));
    }
    ASSERT_EQ(dialogs.asked.size(), 1u);
    EXPECT_EQ(dialogs.asked[0],
              (ScriptedDialogs::Question{
                  "The dictionary entry could not be saved. The Say Data is still in the window.",
                  "Tellomat", DialogButtons::OK}));
    EXPECT_EQ(SayData()->toPlainText(), "\\DO \\GG");
    EXPECT_EQ(ReadWholeFile(folder / "Tellomat.Dic"), before);
    EXPECT_EQ(QApplication::focusWidget(), SayData());
}

// The rows fail for different reasons: a file cannot take the place of a folder, a write stops
// after 16 bytes, and the word a=b would give a line that reads back as key a with a value
// starting with b=.
INSTANTIATE_TEST_SUITE_P(
    Table, FailedSaveTest,
    testing::Values(FailedSaveCase{"folder in the file's place", "dog",
                                   [](TempFolder& folder) {
                                       std::filesystem::remove(folder / "Tellomat.Dic");
                                       std::filesystem::create_directory(folder / "Tellomat.Dic");
                                   }},
                    // The new file is longer than the old one, which the limit lets stand.
                    FailedSaveCase{"disk full part way", "dog", [](TempFolder&) {}, 16},
                    FailedSaveCase{"word the file cannot hold", "a=b", [](TempFolder&) {}}),
    CaseName<FailedSaveCase>);

class EmptyDictionaryTest : public PhraseEditorTest {};

TEST_F(EmptyDictionaryTest, AMissingFileLeavesTheBoxEmptyAndSaysNothing) {
    SetSayData(QStringLiteral("\\IY"), 0);
    Box("txtDict")->setText(QStringLiteral("hello"));
    Click(Button("btnNextWord"));
    // The walk found no word, so the box is cleared of hello, but the Say Data is left alone and
    // not even the voice prefix is sent.
    EXPECT_TRUE(Box("txtDict")->text().isEmpty());
    EXPECT_EQ(SayData()->toPlainText(), "\\IY");
    EXPECT_TRUE(NothingReceived());
}

TEST_F(EmptyDictionaryTest, AFileWithoutKeysLeavesTheBoxEmptyAndSaysNothing) {
    folder.Write("Tellomat.Dic", "[words]\nnothing here\nzzzzzzzzzz=past the end mark\n");
    Click(Button("btnNextWord"));
    EXPECT_TRUE(Box("txtDict")->text().isEmpty());
    EXPECT_TRUE(NothingReceived());
}

} // namespace
