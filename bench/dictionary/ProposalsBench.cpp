// SPDX-License-Identifier: GPL-3.0-or-later
// Prints how well and how fast English words get proposed Say Data:
// - agreement: the proposals for a list of common words spelt by hand (HandSpelledWords.txt)
//   against those spellings, as the share equal to them and the mean edit distance over
//   mnemonics divided by the hand spelling's length, with the twenty words furthest off;
// - coverage: over the words of /usr/share/dict/american-english made of the letters a to z
//   only, the phonemes espeak-ng gives that the phoneme table lacks, and the words whose
//   proposal encodes to no code;
// - speed: proposals a second on one core, beside espeak-ng's phonemes alone (the floor), and
//   the phrase editor's underline update as a key is typed into a Say Data of 2,000 characters,
//   beside the same key typed into a box without marks.
// Every timed figure is repeated; median and spread are printed, set-up outside them.
#include "bench/support/BenchDictionary.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/Figures.h"
#include "codes/CodeTable.h"
#include "codes/CodeText.h"
#include "codes/PhonemeSounds.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/Pronunciation.h"
#include "dictionary/UnknownWords.h"
#include "files/AtomicFile.h"
#include "files/SettingsFile.h"
#include "phrase/ProposalSupply.h"
#include "phrase/UnknownWordMarks.h"
#include "speech/SpeechEngine.h"
#include "windowkit/ProgramFont.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Runs = 7;
// The cap on the words MeasureProposalSpeed times, taken at even steps from the list, so that one
// pass stays short and isn't all words with the same first letters.
constexpr std::size_t SpeedWords = 5000;
constexpr std::size_t SayDataLength = 2000;
const char* const WordList = "/usr/share/dict/american-english";

// Splits at white space, so leading, trailing and doubled blanks give no empty tokens. Mnemonics
// written with no blank between them count as one token.
std::vector<std::string> Tokens(const std::string& text) {
    std::vector<std::string> tokens;
    std::istringstream stream(text);
    std::string token;
    while (stream >> token)
        tokens.push_back(token);
    return tokens;
}

// The least number of tokens inserted, removed or replaced to turn one list into the other. One
// row of the table is kept: before round i, row[j] holds the distance from the first i - 1 tokens
// of a to the first j of b. An empty a gives b's length, and an empty b gives a's.
std::size_t EditDistance(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // The cell up and to the left, saved before row[0] is overwritten; without it the replace
        // step would read a value of the new row.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // The three choices are to drop a token of a, to add one of b, or to pair the two at
            // no cost when they are equal. For {x, y} against {x, z} the row goes from 0 1 2 to 1
            // 0 1 and then to 2 1 1, so the distance is 1.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] != b[j - 1])});
            diagonal = above;
        }
    }
    return row[b.size()];
}

struct Reference {
    std::string word;
    std::string sayData;
};

// Each line is cut at its first "=", and further ones stay in the Say Data. Blanks around the "="
// are kept, and "#" starts a comment only in the first column. A file that can't be opened gives
// an empty list.
std::vector<Reference> ReadReference() {
    std::vector<Reference> words;
    std::ifstream in(HAND_SPELLED_WORDS);
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos)
            continue;
        words.push_back({line.substr(0, equals), line.substr(equals + 1)});
    }
    return words;
}

void MeasureAgreement() {
    const std::vector<Reference> reference = ReadReference();
    struct Result {
        // Points into the reference list, which is const and outlives the results, so sorting them
        // moves no words of the list.
        const Reference* reference;
        std::string proposal;
        double distance;
    };
    std::vector<Result> results;
    std::size_t equal = 0;
    double sum = 0;
    for (const Reference& word : reference) {
        const std::string proposal = ProposeSayData(word.word);
        const std::vector<std::string> expected = Tokens(word.sayData);
        // Dividing by the hand spelling's length makes long and short words comparable: one wrong
        // mnemonic of four gives 0.25. A proposal much longer than the hand spelling can go above
        // 1. An empty hand spelling divides by 1 instead of 0.
        const double distance = static_cast<double>(EditDistance(Tokens(proposal), expected)) /
                                static_cast<double>(std::max<std::size_t>(expected.size(), 1));
        // Adds 1 for a match. The exact comparison holds because zero edits divided by any length
        // is exactly 0, and since tokens are compared, a difference in blanks alone still counts
        // as equal.
        equal += distance == 0;
        sum += distance;
        results.push_back({&word, proposal, distance});
    }
    // At least 1, so that an empty reference list prints zeros and doesn't divide by zero.
    const double count = static_cast<double>(std::max<std::size_t>(reference.size(), 1));
    std::printf("Agreement with %zu words spelt by hand (%s)\n", reference.size(),
                HAND_SPELLED_WORDS);
    std::printf("  equal to the hand spelling: %zu of %zu, %.1f %% (goal: 80 %% or more)\n", equal,
                reference.size(), 100.0 * static_cast<double>(equal) / count);
    std::printf("  mean edit distance over mnemonics / length: %.3f (goal: 0.15 or less)\n",
                sum / count);
    // Stable, so words at the same distance keep the order of the hand-spelt file and the list of
    // twenty stays comparable between runs.
    std::stable_sort(results.begin(), results.end(),
                     [](const Result& a, const Result& b) { return a.distance > b.distance; });
    std::printf("  the twenty furthest off (distance, word, proposal | by hand):\n");
    for (std::size_t i = 0; i < std::min<std::size_t>(20, results.size()); ++i) {
        const Result& r = results[i];
        std::printf("    %.2f  %-10s %-32s | %s\n", r.distance, r.reference->word.c_str(),
                    r.proposal.c_str(), r.reference->sayData.c_str());
    }
}

// Leaves out words with capitals, apostrophes or accented letters. The test for an empty line is
// needed because all_of is true of an empty range. With no file the list is empty, which both
// users of it handle.
std::vector<std::string> ListWords() {
    std::vector<std::string> words;
    std::ifstream in(WordList);
    std::string word;
    while (std::getline(in, word))
        if (!word.empty() &&
            std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            words.push_back(word);
    return words;
}

void MeasureCoverage(const std::vector<std::string>& words) {
    std::printf("Coverage over the %zu words of %s made of a to z only\n", words.size(), WordList);
    if (words.empty()) {
        std::printf("  no word list (Debian package wamerican)\n");
        return;
    }
    std::map<std::string, std::pair<std::size_t, std::string>> missing; // phoneme: count, word
    std::size_t withoutCodes = 0;
    std::vector<std::string> examples;
    const double ms = TimeMilliseconds([&] {
        for (const std::string& word : words) {
            // The engine is asked once for each word, and the same phonemes serve both the table
            // check and the encoding below.
            const std::string phonemes = SpeechEngine::Shared().Phonemes(word);
            for (const std::vector<std::string>& spoken : PhonemeWords(phonemes))
                for (const std::string& phoneme : spoken)
                    if (FindPhonemeSounds(phoneme) == nullptr) {
                        auto& entry = missing[phoneme];
                        // A new entry starts at a count of 0, so only the first sighting stores
                        // its word; later ones just raise the count.
                        if (entry.first++ == 0)
                            entry.second = word;
                    }
            if (EncodeCodeText(PhonemesToSayData(phonemes)).empty()) {
                ++withoutCodes;
                if (examples.size() < 10)
                    examples.push_back(word);
            }
        }
    });
    std::printf("  phonemes without a table row: %zu\n", missing.size());
    for (const auto& [phoneme, seen] : missing)
        std::printf("    %-6s %zu times, first in \"%s\"\n", phoneme.c_str(), seen.first,
                    seen.second.c_str());
    // The early return on an empty list keeps this division from being by zero.
    const double share = 100.0 * static_cast<double>(words.size() - withoutCodes) /
                         static_cast<double>(words.size());
    std::printf(
        "  proposals that encode to at least one code: %zu of %zu, %.3f %% (goal: 100 %%)\n",
        words.size() - withoutCodes, words.size(), share);
    for (const std::string& word : examples)
        std::printf("    none for \"%s\"\n", word.c_str());
    std::printf("  (one pass over the list took %.0f ms)\n", ms);
}

void MeasureProposalSpeed(const std::vector<std::string>& list) {
    std::vector<std::string> words;
    // A list of 60,000 words gives a step of 12 and 5,000 words from end to end. Below 5,000 words
    // the division gives 0, which would loop on the first word, so the step is raised to 1. Just
    // under 10,000 the step is still 1, and only the first 5,000 words are taken.
    const std::size_t step = std::max<std::size_t>(list.size() / SpeedWords, 1);
    for (std::size_t i = 0; i < list.size() && words.size() < SpeedWords; i += step)
        words.push_back(list[i]);
    if (words.empty())
        return;
    std::vector<double> proposals;
    std::vector<double> phonemesAlone;
    // Sums the lengths of what both loops produce, over all runs, so that the results are used;
    // the total is printed with the figures.
    std::size_t sink = 0;
    for (int run = 0; run < Runs; ++run) {
        const double floor = TimeMilliseconds([&] {
            for (const std::string& word : words)
                sink += SpeechEngine::Shared().Phonemes(word).size();
        });
        const double whole = TimeMilliseconds([&] {
            for (const std::string& word : words)
                sink += ProposeSayData(word).size();
        });
        // Milliseconds for the whole pass become words a second: 5,000 words in 2,500 ms are 2,000
        // a second. Here a higher figure is better, unlike the times elsewhere.
        phonemesAlone.push_back(static_cast<double>(words.size()) * 1000.0 / floor);
        proposals.push_back(static_cast<double>(words.size()) * 1000.0 / whole);
    }
    std::printf("Speed on one core, %zu words of the list (%zu characters produced)\n",
                words.size(), sink);
    PrintSpread("proposals a second (goal: 2,000 or more)", SpreadOf(proposals), "/s", 52, 0);
    PrintSpread("floor: espeak-ng's phonemes alone, a second", SpreadOf(phonemesAlone), "/s", 52,
                0);
}

void MeasureUnderlines() {
    // The process id in the name keeps the folders of two benches running at once apart.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("tellomat-proposals-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::mt19937 random(1);
    const BenchDictionary words = MakeBenchDictionary(20000, random);
    if (!WriteFileAtomically(folder / "Tellomat.Dic", words.content))
        std::abort();
    DictionaryFile dictionary(folder / "Tellomat.Dic");
    // Known words, and every fifth word one the dictionary lacks.
    std::string sayData;
    // Words 4, 9, 14 and so on are unknown, each with its own number so that no two are the same;
    // a comma follows every tenth word, as in "unknown9, ". The loop ends at or past the wanted
    // length, so the resize below only cuts, perhaps within the last word.
    for (int i = 0; sayData.size() < SayDataLength; ++i)
        sayData += (i % 5 == 4 ? "unknown" + std::to_string(i)
                               : words.words[random() % words.words.size()]) +
                   (i % 10 == 9 ? ", " : " ");
    sayData.resize(SayDataLength, ' ');

    std::vector<double> computed;
    std::vector<double> cutting;
    std::size_t marked = 0;
    for (int run = 0; run < Runs; ++run) {
        // The count set here only uses the result; the line after it overwrites it with the number
        // of unknown words, which is the one printed.
        cutting.push_back(TimeMilliseconds([&] { marked = PlainWords(sayData).size(); }));
        computed.push_back(
            TimeMilliseconds([&] { marked = UnknownWords(sayData, dictionary).size(); }));
    }

    QPlainTextEdit marking;
    QPlainTextEdit plain;
    AnsweringDialogs dialogs(DialogAnswer::OK);
    // The words that say nothing are marked, as with the setting off: no proposals are made.
    SettingsFile settings(std::filesystem::temp_directory_path() / "TellomatProposalsBench.ini");
    settings.SetSayProposals(false);
    ProposalSupply proposals(settings, nullptr);
    new UnknownWordMarks(marking, dictionary, settings, proposals, dialogs,
                         {[](const std::string&) {}, [](const std::string&) {}});
    // Both boxes get the same size, text and cursor place, so that the marks are the only
    // difference between the two figures. The wait matters because a window not yet exposed may
    // not paint, and the repaint would then cost nothing.
    for (QPlainTextEdit* box : {&marking, &plain}) {
        box->resize(600, 100);
        box->setPlainText(QString::fromStdString(sayData));
        box->show();
        if (!QTest::qWaitForWindowExposed(box))
            std::abort();
        box->moveCursor(QTextCursor::End);
    }
    std::vector<double> typedMarked;
    std::vector<double> typedPlain;
    for (int run = 0; run < Runs; ++run) {
        for (auto [box, times] : {std::pair{&plain, &typedPlain}, {&marking, &typedMarked}}) {
            // Work still queued from the key before is done here, outside the timing, so that it
            // isn't charged to this one.
            QCoreApplication::processEvents();
            times->push_back(TimeMilliseconds([&] {
                QTest::keyClick(box, Qt::Key_A);
                // repaint() paints at once, where update() would only queue it, so the painting
                // falls inside the timing. Each run leaves its letter in the box, and both texts
                // grow alike by seven characters.
                box->viewport()->repaint();
            }));
        }
    }
    std::printf("Underlines of a Say Data of %zu characters (%zu words marked), 20,000 entries\n",
                sayData.size(), marked);
    PrintSpread("marking computation (UnknownWords)", SpreadOf(computed), "ms");
    PrintSpread("floor: cutting the words alone", SpreadOf(cutting), "ms");
    PrintSpread("a key typed, marks and repaint (goal: under 20 ms)", SpreadOf(typedMarked), "ms");
    PrintSpread("floor: a key typed into a box without marks", SpreadOf(typedPlain), "ms");
    std::filesystem::remove_all(folder);
}

} // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin as it is constructed.
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    UseProgramFont();
    if (!SpeechEngine::Shared().Available()) {
        std::printf("The speech engine (libespeak-ng) is not available: nothing to measure.\n");
        return 1;
    }
    MeasureAgreement();
    // Read once for the two measurements below. If it is empty, the coverage says so and the speed
    // prints nothing, while the underlines are still measured. The goals are only printed: missing
    // one doesn't change the exit code.
    const std::vector<std::string> words = ListWords();
    MeasureCoverage(words);
    MeasureProposalSpeed(words);
    MeasureUnderlines();
    return 0;
}
