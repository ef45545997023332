// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/DictionaryWatch.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/TranslateText.h"
#include "files/AtomicFile.h"
#include "files/ProfileFile.h"

#include "tests/support/NamedCase.h"
#include "tests/support/TempFolder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>

namespace {

// How long a notice that does not come is waited for. The watch is shown to notice a change of
// the dictionary within it, so a notice that came late would still be caught.
constexpr int QuietTime = 1000;

// Gives the file another modification time without changing its size or identity, as an
// editor saving in place within the same second could leave it.
void SetModificationTime(const std::filesystem::path& file, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// The dictionary of a run with its watch, and a count of the new states it has parsed.
class WatchedDictionary : public testing::Test {
  protected:
    ~WatchedDictionary() override { dictionary.RemoveListener(listener_); }

    std::string Word() const { return dictionary.ReadDictionaryEntry("Words", "word", "NoEntry"); }

    // Waits until the watch has noticed a change and the dictionary has parsed it.
    bool ParsedAgain(int before, int milliseconds = 5000) const {
        return QTest::qWaitFor([&] { return notices_ > before; }, milliseconds);
    }
    // Runs the event loop until no notice has come for a whole QuietTime; false when the
    // notices went on.
    bool UntilQuiet() const {
        for (int wait = 0; wait < 10; ++wait)
            if (!ParsedAgain(notices_, QuietTime))
                return true;
        return false;
    }
    int Notices() const { return notices_; }

    TempFolder folder;
    const std::filesystem::path file = folder / "Tellomat.Dic";
    DictionaryFile dictionary{file};
    DictionaryWatch watch{dictionary};

  private:
    std::atomic<int> notices_ = 0;
    int listener_ = dictionary.AddListener([this] { ++notices_; });
};

// A change another program makes to the file, and the value of "word" after it.
struct OutsideChange : NamedCase {
    std::function<void(const TempFolder&, const std::filesystem::path&)> make;
    const char* expected;
};

class DictionaryWatchChange : public WatchedDictionary,
                              public testing::WithParamInterface<OutsideChange> {};

TEST_P(DictionaryWatchChange, IsSeenByTheNextLookUpAfterTheNotice) {
    folder.Write("Tellomat.Dic", "[words]\nword=\\AAA\n");
    SetModificationTime(file, 1000000000);
    ASSERT_EQ(Word(), "\\AAA");
    const int before = Notices();
    GetParam().make(folder, file);
    ASSERT_TRUE(ParsedAgain(before));
    EXPECT_EQ(Word(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DictionaryWatchChange,
    testing::Values(OutsideChange{"rewritten in place to another size",
                                  [](const TempFolder& folder, const std::filesystem::path&) {
                                      folder.Write("Tellomat.Dic", "[words]\nword=\\BBBB\n");
                                  },
                                  "\\BBBB"},
                    OutsideChange{"rewritten in place with the same size and time",
                                  [](const TempFolder& folder, const std::filesystem::path& file) {
                                      folder.Write("Tellomat.Dic", "[words]\nword=\\BBB\n");
                                      SetModificationTime(file, 1000000000);
                                  },
                                  "\\BBB"},
                    OutsideChange{"replaced by a new file with the same size and time",
                                  [](const TempFolder&, const std::filesystem::path& file) {
                                      ASSERT_TRUE(
                                          WriteFileAtomically(file, "[words]\nword=\\CCC\n"));
                                      SetModificationTime(file, 1000000000);
                                  },
                                  "\\CCC"},
                    OutsideChange{"written by another dictionary of this kind",
                                  [](const TempFolder&, const std::filesystem::path& file) {
                                      DictionaryFile other(file);
                                      ASSERT_TRUE(
                                          other.WriteDictionaryEntry("Words", "word", "\\DDD"));
                                  },
                                  "\\DDD"},
                    OutsideChange{"removed",
                                  [](const TempFolder&, const std::filesystem::path& file) {
                                      std::filesystem::remove(file);
                                  },
                                  "NoEntry"}),
    CaseName<OutsideChange>);

TEST_F(WatchedDictionary, FollowsTheFileAfterItWasReplaced) {
    folder.Write("Tellomat.Dic", "[words]\nword=\\AAA\n");
    ASSERT_EQ(Word(), "\\AAA");
    int before = Notices();
    ASSERT_TRUE(WriteFileAtomically(file, "[words]\nword=\\BBB\n"));
    ASSERT_TRUE(ParsedAgain(before));
    ASSERT_EQ(Word(), "\\BBB");
    // The new file is watched in its turn.
    before = Notices();
    folder.Write("Tellomat.Dic", "[words]\nword=\\CCCC\n");
    ASSERT_TRUE(ParsedAgain(before));
    EXPECT_EQ(Word(), "\\CCCC");
}

TEST_F(WatchedDictionary, AnotherFileOfTheFolderLeavesTheDictionaryAlone) {
    folder.Write("Tellomat.Dic", "[words]\nword=\\AAA\n");
    ASSERT_EQ(Word(), "\\AAA");
    ASSERT_TRUE(UntilQuiet()) << "the notices of the dictionary's own write go on";
    int before = Notices();
    folder.Write("Tellomat.ini", "[Serial]\nPort=2\n");
    ASSERT_TRUE(WriteFileAtomically(folder / "QVSounds.txt", "[x]\n"));
    EXPECT_FALSE(ParsedAgain(before, QuietTime));
    EXPECT_EQ(Notices(), before);
    // The same wait is long enough for a change of the dictionary, made only now, to be seen.
    before = Notices();
    ASSERT_TRUE(WriteFileAtomically(file, "[words]\nword=\\BBB\n"));
    EXPECT_TRUE(ParsedAgain(before, QuietTime));
}

TEST_F(WatchedDictionary, ATranslationDuringAParseWaitsForItAndGetsTheNewEntries) {
    std::string large = "[words]\n";
    for (int i = 0; i < 200000; ++i)
        large += "filler" + std::to_string(i) + "=\\IY \\EH \\LO \\OW\n";
    folder.Write("Tellomat.Dic", large + "word=\\AX\n");
    ASSERT_EQ(TranslateText("word", dictionary), "\\AX");
    // The watch's notice is not waited for: the parse is asked for here, as the notice does,
    // and the translation made right after it must wait for its end.
    folder.Write("Tellomat.Dic", large + "word=\\UH\n");
    dictionary.FileChanged();
    EXPECT_EQ(TranslateText("word", dictionary), "\\UH");
}

TEST_F(WatchedDictionary, ThisProgramsOwnWritesAreSeenAtOnce) {
    folder.Write("Tellomat.Dic", "[words]\nword=\\AAA\n");
    dictionary.FileChanged(); // the parse thread runs, as in the program
    ASSERT_EQ(Word(), "\\AAA");
    ASSERT_TRUE(dictionary.WriteWholeFile("[words]\nword=\\BBB\n"));
    EXPECT_EQ(Word(), "\\BBB");
    ASSERT_TRUE(dictionary.WriteDictionaryEntry("Words", "word", "\\CCC"));
    EXPECT_EQ(Word(), "\\CCC");
    ASSERT_TRUE(dictionary.WriteDictionaryEntry("Words", "new", "\\DDD"));
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "new", ""), "\\DDD");
}

} // namespace
