// SPDX-License-Identifier: GPL-3.0-or-later
// Prints the parse of 300,000 entries from memory beside its floor (a hash map of string
// views with room reserved), then, for dictionaries of 20,000, 100,000 and 300,000 entries, how
// long reading and parsing the file takes and how long one translation of the longest Say Data
// takes, each timed on its own, cold and warm:
// - cold: a file this process has not read before (a fresh copy under a new name, written
//   before the timing; the system's file cache is not dropped, so its bytes come from
//   memory), and the first translation against it right after its parse;
// - warm: a fresh DictionaryFile on a file this process has parsed before, and the same
//   translation again against a dictionary already parsed.
// Then the dictionary editor loading, sorting and showing the file, and the translations
// that run into the translator's bounds. Every figure is repeated; median and spread are
// printed, and set-up and teardown stay outside every figure.
#include "bench/support/BenchDictionary.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/Figures.h"
#include "dictionary/DictionaryEntries.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/TranslateText.h"
#include "dictionary/frmDictEdit.h"
#include "files/AtomicFile.h"
#include "tests/support/TestText.h"
#include "windowkit/ProgramFont.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

constexpr std::size_t SayDataLength = 32000;
constexpr int Runs = 7;
constexpr int EditorRuns = 3;

void WriteOrStop(const std::filesystem::path& file, const std::string& content) {
    if (!WriteFileAtomically(file, content)) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        std::exit(1);
    }
}

// A dictionary of `entries` words and a Say Data of the longest length made of its words,
// with now and then a comma.
struct Workload {
    std::string content;
    std::string firstWord;
    std::string sayData;
};

Workload MakeWorkload(int entries) {
    std::mt19937 random(1);
    const BenchDictionary dictionary = MakeBenchDictionary(entries, random);
    std::string sayData = BenchSayData(dictionary, SayDataLength / 5, true, random);
    sayData.resize(SayDataLength, ' ');
    return {dictionary.content, dictionary.words.front(), sayData};
}

// The first look-up of a fresh DictionaryFile: it reads and parses the whole file.
double TimeParse(const DictionaryFile& dictionary, const std::string& word) {
    return TimeMilliseconds([&] {
        if (dictionary.ReadDictionaryEntry(DictionarySection, word, "").empty())
            std::abort();
    });
}

double TimeTranslation(const DictionaryFile& dictionary, const std::string& sayData,
                       std::size_t& produced) {
    return TimeMilliseconds([&] { produced = TranslateText(sayData, dictionary).size(); });
}

void MeasureParseAndTranslation(const std::filesystem::path& folder, int entries) {
    const Workload work = MakeWorkload(entries);
    std::printf("Dictionary of %d entries (%zu bytes), Say Data of %zu characters\n", entries,
                work.content.size(), work.sayData.size());

    std::vector<double> coldParse, coldTranslation, warmParse, warmTranslation;
    std::size_t produced = 0;
    for (int run = 0; run < Runs; ++run) {
        const auto file =
            folder / ("Cold" + std::to_string(entries) + "-" + std::to_string(run) + ".Dic");
        WriteOrStop(file, work.content);
        {
            const DictionaryFile dictionary(file);
            coldParse.push_back(TimeParse(dictionary, work.firstWord));
            coldTranslation.push_back(TimeTranslation(dictionary, work.sayData, produced));
        }
        std::filesystem::remove(file);
    }

    const auto file = folder / ("Warm" + std::to_string(entries) + ".Dic");
    WriteOrStop(file, work.content);
    {
        const DictionaryFile first(file);
        (void)TimeParse(first, work.firstWord); // the file's first read, not counted as warm
    }
    const DictionaryFile parsed(file);
    (void)TimeParse(parsed, work.firstWord);
    for (int run = 0; run < Runs; ++run) {
        auto fresh = std::make_unique<DictionaryFile>(file);
        warmParse.push_back(TimeParse(*fresh, work.firstWord));
        fresh.reset();
    }
    for (int run = 0; run < Runs; ++run)
        warmTranslation.push_back(TimeTranslation(parsed, work.sayData, produced));
    std::filesystem::remove(file);

    PrintSpread("cold: read and parse the file", SpreadOf(coldParse), "ms");
    PrintSpread("cold: first translation after the parse", SpreadOf(coldTranslation), "ms");
    PrintSpread("warm: read and parse the file", SpreadOf(warmParse), "ms");
    PrintSpread("warm: translation, dictionary already parsed", SpreadOf(warmTranslation), "ms");
    // A ratio of two noisy figures, printed for the reader, judged by nobody.
    std::printf("  %zu bytes of mnemonics; warm translation / warm parse: %.2f\n", produced,
                SpreadOf(warmTranslation).median / SpreadOf(warmParse).median);
}

// The floor of a parse: a hash map of string views into the bytes, room reserved from the
// line count, each line split at its first "=" (no sections, no blanks, no letter case).
std::size_t FloorParse(std::string_view content) {
    std::unordered_map<std::string_view, std::string_view> entries;
    entries.reserve(static_cast<std::size_t>(std::count(content.begin(), content.end(), '\n')));
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string_view::npos)
            end = content.size();
        const std::string_view line = content.substr(start, end - start);
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos)
            entries.try_emplace(line.substr(0, equals), line.substr(equals + 1));
        start = end + 1;
    }
    return entries.size();
}

// The parse alone, from bytes already in memory, beside its floor; each run on a copy of the
// bytes made before the timing, as the dictionary keeps the bytes it parsed.
void MeasureParseAgainstFloor(int entries) {
    const std::string content = MakeWorkload(entries).content;
    std::vector<double> parse, floor;
    std::size_t found = 0;
    for (int run = 0; run < Runs; ++run) {
        std::string copy = content;
        std::unique_ptr<DictionaryEntries> parsed;
        parse.push_back(TimeMilliseconds(
            [&] { parsed = std::make_unique<DictionaryEntries>(std::move(copy)); }));
        parsed.reset();
        floor.push_back(TimeMilliseconds([&] { found = FloorParse(content); }));
    }
    std::printf("Parse of %d entries (%zu bytes) from memory:\n", entries, content.size());
    PrintSpread("the dictionary's parse", SpreadOf(parse), "ms");
    PrintSpread("floor: a hash map of string views, room reserved", SpreadOf(floor), "ms");
    std::printf("  (%zu entries in the floor's map) ratio of the medians: %.2f\n", found,
                SpreadOf(parse).median / SpreadOf(floor).median);
}

void MeasureEditor(const std::filesystem::path& folder, int entries) {
    const auto file = folder / "Tellomat.Dic";
    WriteOrStop(file, MakeWorkload(entries).content);
    AnsweringDialogs dialogs(DialogAnswer::OK);
    std::vector<double> load, sortAndShow;
    int blocks = 0;
    for (int run = 0; run < EditorRuns; ++run) {
        DictionaryFile dictionary(file);
        std::unique_ptr<frmDictEdit> editor;
        load.push_back(TimeMilliseconds([&] {
            editor = std::make_unique<frmDictEdit>(dictionary, dialogs, folder / "ImportWords.txt",
                                                   nullptr);
            editor->show();
            QCoreApplication::processEvents();
        }));
        QPushButton* sort = editor->findChild<QPushButton*>(QStringLiteral("btnSort"));
        sortAndShow.push_back(TimeMilliseconds([&] {
            sort->click();
            QCoreApplication::processEvents();
        }));
        blocks = editor->findChild<QPlainTextEdit*>(QStringLiteral("txtDictionary"))
                     ->document()
                     ->blockCount();
        editor.reset();
        QCoreApplication::processEvents();
    }
    std::filesystem::remove(file);
    std::printf("Dictionary editor on a file of %d entries (%d text blocks)\n", entries, blocks);
    PrintSpread("load and show", SpreadOf(load), "ms");
    PrintSpread("Save && Sort and show", SpreadOf(sortAndShow), "ms");
}

// One translation of "a" against a dictionary holding only `entry` for "a".
void MeasureBoundedTranslation(const char* what, const std::filesystem::path& file,
                               const std::string& entry) {
    WriteOrStop(file, "[words]\na=" + entry + "\n");
    const DictionaryFile dictionary(file);
    (void)TranslateText("a", dictionary); // parses the file, outside the timing
    std::vector<double> times;
    std::size_t produced = 0;
    for (int run = 0; run < Runs; ++run)
        times.push_back(TimeTranslation(dictionary, "a", produced));
    PrintSpread(std::string(what) + " (" + std::to_string(produced) + " bytes)", SpreadOf(times),
                "ms");
}

// A text of ten million characters, five million words of one twelve-character entry:
// translated whole, the bounds growing with the text.
void MeasureLongText(const std::filesystem::path& file) {
    WriteOrStop(file, "[words]\na=" + Repeated("\\IY", 4) + "\n");
    const DictionaryFile dictionary(file);
    (void)TranslateText("a", dictionary); // parses the file, outside the timing
    const std::string text = Repeated("a ", 5'000'000);
    std::vector<double> times;
    std::size_t produced = 0;
    for (int run = 0; run < 3; ++run)
        times.push_back(TimeTranslation(dictionary, text, produced));
    PrintSpread("Translation of 10 MB (" + std::to_string(produced) + " bytes)", SpreadOf(times),
                "ms");
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    UseProgramFont();

    const std::optional<std::filesystem::path> made = MakeBenchFolder();
    if (!made)
        return 1;
    const std::filesystem::path& folder = *made;

    MeasureParseAgainstFloor(300000);
    for (const int entries : {20000, 100000, 300000})
        MeasureParseAndTranslation(folder, entries);
    for (const int entries : {20000, 100000})
        MeasureEditor(folder, entries);

    std::printf("Translations that run into the bounds (Say Data \"a\", one entry for \"a\")\n");
    const auto file = folder / "Bounds.Dic";
    MeasureBoundedTranslation("a 100,000-character entry of words", file,
                              "\\IY" + Repeated(" a", 50000));
    MeasureBoundedTranslation("a 4,000-character entry of words", file,
                              "\\IY" + Repeated(" a", 2000));
    MeasureBoundedTranslation("an entry of two words", file, "\\IY a a");
    MeasureLongText(file);
    std::filesystem::remove_all(folder);
    return 0;
}
