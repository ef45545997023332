#include "dictionary/DictionaryFile.h"
#include "platform/ProfileFile.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace {

// Gives the file another modification time without changing its size or identity, as an
// editor saving in place within the same second could leave it.
void SetModificationTime(const std::filesystem::path& file, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

TEST(DictionaryFile, FindsKeysWhateverTheirCase) {
    TempFolder folder;
    folder.Write("Tellomat.Dic", "[words]\nHello=\\HH \\EH\n");
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "hello", ""), "\\HH \\EH");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "HELLO", ""), "\\HH \\EH");
}

TEST(DictionaryFile, EmptyValueIsNotTheDefault) {
    TempFolder folder;
    folder.Write("Tellomat.Dic", "[words]\nempty=\nblank=   \n");
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "empty", "NoEntry"), "");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "blank", "NoEntry"), "");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "missing", "NoEntry"), "NoEntry");
}

TEST(DictionaryFile, ValueComesWithoutBlanksAndTrailingNuls) {
    TempFolder folder;
    static const char content[] = "[words]\nspaced=  \\AA \\BB  \nnul=\\CC\0\0\n";
    folder.Write("Tellomat.Dic", std::string(content, sizeof content - 1));
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "spaced", ""), "\\AA \\BB");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "nul", ""), "\\CC");
}

TEST(DictionaryFile, LinesThatCarryNoEntryAreNeverFound) {
    TempFolder folder;
    folder.Write("Tellomat.Dic", "above=\\AA\n[words]\nnoequals\n");
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "above", "NoEntry"), "NoEntry");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "noequals", "NoEntry"), "NoEntry");
}

TEST(DictionaryFile, LongValueComesBackWhole) {
    TempFolder folder;
    const std::string value(3000, 'a');
    DictionaryFile dictionary(folder / "Tellomat.Dic");
    EXPECT_TRUE(dictionary.WriteDictionaryEntry("Words", "long", value));
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "long", ""), value);
}

TEST(DictionaryFile, MissingFileReadsAsEmptyAndTheFirstWriteCreatesIt) {
    TempFolder folder;
    DictionaryFile dictionary(folder / "Tellomat.Dic");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "hello", "NoEntry"), "NoEntry");
    EXPECT_TRUE(dictionary.WriteDictionaryEntry("Words", "Hello", "\\HH \\EH"));
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[Words]\nHello=\\HH \\EH\n");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "hello", ""), "\\HH \\EH");
}

TEST(DictionaryFile, WriteGoesIntoTheWordsSectionAndReplacesInPlace) {
    TempFolder folder;
    folder.Write("Tellomat.Dic", "[words]\r\nalpha=\\AA\r\nbeta=\\BB\r\n");
    DictionaryFile dictionary(folder / "Tellomat.Dic");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "alpha", ""), "\\AA");
    EXPECT_TRUE(dictionary.WriteDictionaryEntry("Words", "ALPHA", "\\A2"));
    EXPECT_TRUE(dictionary.WriteDictionaryEntry("Words", "gamma", "\\GG"));
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[words]\r\nalpha=\\A2\r\nbeta=\\BB\r\ngamma=\\GG\r\n");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "alpha", ""), "\\A2");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "gamma", ""), "\\GG");
}

TEST(DictionaryFile, LineBreaksInAValueAreRemoved) {
    TempFolder folder;
    DictionaryFile dictionary(folder / "Tellomat.Dic");
    EXPECT_TRUE(dictionary.WriteDictionaryEntry("Words", "two", "\\AA\r\n\\BB"));
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[Words]\ntwo=\\AA\\BB\n");
}

TEST(DictionaryFile, RefusedKeyLeavesTheFile) {
    TempFolder folder;
    folder.Write("Tellomat.Dic", "[words]\na=\\AA\n");
    DictionaryFile dictionary(folder / "Tellomat.Dic");
    EXPECT_FALSE(dictionary.WriteDictionaryEntry("Words", "a=b", "\\BB"));
    EXPECT_FALSE(dictionary.WriteDictionaryEntry("Words", "", "\\BB"));
    EXPECT_EQ(folder.Read("Tellomat.Dic"), "[words]\na=\\AA\n");
}

TEST(DictionaryFile, SeesChangesMadeByOthers) {
    TempFolder folder;
    const auto file = folder / "Tellomat.Dic";
    folder.Write("Tellomat.Dic", "[words]\nword=\\AA\n");
    const DictionaryFile dictionary(file);
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "word", ""), "\\AA");

    // Another size.
    folder.Write("Tellomat.Dic", "[words]\nword=\\AAA\n");
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "word", ""), "\\AAA");

    // Same size, written in place: the modification time tells.
    SetModificationTime(file, 1000000000);
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "word", ""), "\\AAA");
    folder.Write("Tellomat.Dic", "[words]\nword=\\BBB\n");
    SetModificationTime(file, 1000000001);
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "word", ""), "\\BBB");

    // Same size and time, but another file put in its place (as a safe save does).
    EXPECT_TRUE(WriteProfileString(file, "words", "word", "\\CCC"));
    SetModificationTime(file, 1000000001);
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "word", ""), "\\CCC");

    // Another program of this kind writing the word.
    DictionaryFile other(file);
    EXPECT_TRUE(other.WriteDictionaryEntry("Words", "word", "\\DDD"));
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "word", ""), "\\DDD");

    std::filesystem::remove(file);
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "word", "NoEntry"), "NoEntry");
}

// The kept index answers as reading the file each time would.
TEST(DictionaryFile, AnswersAsTheProfileReader) {
    const std::string content = "top=\\T\n[other]\nw=\\O\n[ Words ]\n  First = \\F1 \nfirst=\\F2\n"
                                "; w=comment\nnoequals\nempty=\n[WORDS]\nlater=\\L\n[x]\nx=\\X\n";
    TempFolder folder;
    folder.Write("Tellomat.Dic", content);
    const DictionaryFile dictionary(folder / "Tellomat.Dic");
    for (const char* key :
         {"top", "w", "first", "FIRST", "; w", "noequals", "empty", "later", "x", "missing"}) {
        EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", key, "NoEntry"),
                  ReadProfileString(folder / "Tellomat.Dic", "Words", key, "NoEntry"))
            << key;
    }
    EXPECT_EQ(dictionary.ReadDictionaryEntry("Words", "first", ""), "\\F1");
}

} // namespace
