// Prints how long one translation of the longest Say Data takes against a dictionary of
// 20,000 entries, compared with reading and parsing that file once, and how long the
// dictionary editor takes to load, sort and show it; and how long the translations take that
// run into the translator's bounds.
#include "bench/support/BenchSupport.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/TranslateText.h"
#include "dictionary/frmDictEdit.h"
#include "platform/AtomicFile.h"
#include "platform/ProfileIndex.h"
#include "platform/ProgramFont.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int Entries = 20000;
constexpr std::size_t SayDataLength = 32000;

// Words of letters only, all different: "aaab", "aaac", ...
std::string WordNumber(int n) {
    std::string word = "w";
    for (int i = 0; i < 4; ++i) {
        word += static_cast<char>('a' + n % 26);
        n /= 26;
    }
    return word;
}

template <typename Work> double Milliseconds(Work&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Times one translation of "a" against a dictionary holding only `entry` for "a", five times,
// and prints the median and the spread.
void PrintBoundedTranslation(const char* what, const std::filesystem::path& file,
                             const std::string& entry) {
    if (!WriteFileAtomically(file, "[words]\na=" + entry + "\n"))
        std::abort();
    const DictionaryFile dictionary(file);
    (void)TranslateText("a", dictionary); // parses the file, outside the timing
    std::vector<double> times;
    std::size_t produced = 0;
    for (int run = 0; run < 5; ++run)
        times.push_back(Milliseconds([&] { produced = TranslateText("a", dictionary).size(); }));
    std::sort(times.begin(), times.end());
    std::printf("  %-36s %8.2f ms median, %.2f to %.2f ms (%zu bytes)\n", what, times[2],
                times.front(), times.back(), produced);
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    UseProgramFont();

    std::string pattern =
        (std::filesystem::temp_directory_path() / "tellomat-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        return 1;
    const std::filesystem::path folder = pattern;
    const std::filesystem::path file = folder / "Tellomat.Dic";

    std::mt19937 random(1);
    const char* const sounds[] = {"\\HH", "\\EH", "\\LL", "\\OW", "\\IY", "\\AX", "\\RR", "\\SS"};
    std::vector<std::string> words;
    std::vector<int> order(Entries);
    for (int i = 0; i < Entries; ++i) {
        words.push_back(WordNumber(i));
        order[static_cast<std::size_t>(i)] = i;
    }
    std::shuffle(order.begin(), order.end(), random);
    std::string content = "[words]\n";
    for (int i : order) {
        content += words[static_cast<std::size_t>(i)] + "=";
        for (int s = 0; s < 4; ++s)
            content += std::string(sounds[random() % 8]) + " ";
        content += "\n";
    }
    if (!WriteFileAtomically(file, content))
        return 1;

    std::string sayData;
    while (sayData.size() < SayDataLength) {
        sayData += words[random() % words.size()];
        sayData += random() % 10 == 0 ? ", " : " ";
    }
    sayData.resize(SayDataLength);

    const double parse = Milliseconds([&] {
        const ProfileIndex index(ReadWholeFile(file).value_or(std::string()));
        if (!index.Find("Words", words[0]))
            std::abort();
    });

    const DictionaryFile dictionary(file);
    std::string translated;
    const double translate = Milliseconds([&] { translated = TranslateText(sayData, dictionary); });

    std::printf("Dictionary of %d entries (%zu bytes), Say Data of %zu characters\n", Entries,
                content.size(), sayData.size());
    std::printf("  read and parse the file once: %8.2f ms\n", parse);
    std::printf("  TranslateText of the Say Data: %8.2f ms (%zu bytes of mnemonics)\n", translate,
                translated.size());
    std::printf("  ratio translate / parse:       %8.2f (goal: at most 3)\n", translate / parse);

    AnsweringDialogs dialogs(DialogAnswer::OK);
    DictionaryFile editorDictionary(file);
    std::unique_ptr<frmDictEdit> editor;
    const double load = Milliseconds([&] {
        editor = std::make_unique<frmDictEdit>(editorDictionary, dialogs,
                                               folder / "ImportWords.txt", nullptr);
        editor->show();
        QCoreApplication::processEvents();
    });
    QPushButton* sort = editor->findChild<QPushButton*>(QStringLiteral("btnSort"));
    const double sortAndShow = Milliseconds([&] {
        sort->click();
        QCoreApplication::processEvents();
    });
    const auto lines = editor->findChild<QPlainTextEdit*>(QStringLiteral("txtDictionary"))
                           ->document()
                           ->blockCount();
    std::printf("Dictionary editor on the same file\n");
    std::printf("  load and show:                 %8.2f ms\n", load);
    std::printf("  Save && Sort and show:         %8.2f ms (%d text blocks)\n", sortAndShow,
                static_cast<int>(lines));

    editor.reset();

    std::printf("Translations that run into the bounds (Say Data \"a\", one entry for \"a\")\n");
    PrintBoundedTranslation("a 100,000-character entry of words:", file,
                            "\\IY" + Repeated(" a", 50000));
    PrintBoundedTranslation("a 4,000-character entry of words:", file,
                            "\\IY" + Repeated(" a", 2000));
    PrintBoundedTranslation("an entry of two words:", file, "\\IY a a");
    std::filesystem::remove_all(folder);
    return 0;
}
