// SPDX-License-Identifier: GPL-3.0-or-later
// How the phrase editor answers while the words of a long Say Data that the dictionary lacks
// are said by their proposals, made off the window thread. Printed as median and spread over
// several runs, each in a newly opened phrase editor (so that no proposal is made yet):
// - the longest wait of a window event (an event posted every half millisecond from another
//   thread) from pasting 2,000 new English words into the Say Data, through the first Say It,
//   until the phrase has been sent;
// - floor, measured in the same run: the same for a second Say It of the same words, whose
//   proposals are made by then.
// The words come from the system's word list (wamerican) when it is there, else are made up.
#include "bench/support/BenchSupport.h"
#include "bench/support/EventProbe.h"
#include "bench/support/Figures.h"
#include "dictionary/DictionaryFile.h"
#include "files/AtomicFile.h"
#include "files/SettingsFile.h"
#include "phrase/frmPhrase.h"
#include "program/RunState.h"
#include "tests/link/LinkOnPty.h"
#include "windowkit/ProgramFont.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int NewWords = 2000;
constexpr int Runs = 5;

// Distinct lower-case words of letters alone, picked at random.
std::string NewWordsText(std::mt19937& random) {
    std::vector<std::string> list;
    std::ifstream file("/usr/share/dict/words");
    for (std::string word; std::getline(file, word);)
        if (word.size() > 2 &&
            std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            list.push_back(word);
    std::set<std::string> picked;
    const char* const syllables[] = {"ka", "lo", "mi", "ne", "ru", "sa", "te", "vo", "zi", "pa"};
    while (picked.size() < static_cast<std::size_t>(NewWords)) {
        if (list.size() > static_cast<std::size_t>(NewWords) * 4) {
            picked.insert(list[random() % list.size()]);
        } else {
            std::string word;
            for (int i = 0; i < 4; ++i)
                word += syllables[random() % 10];
            picked.insert(word);
        }
    }
    std::vector<std::string> words(picked.begin(), picked.end());
    std::shuffle(words.begin(), words.end(), random);
    std::string text;
    for (const std::string& word : words)
        text += word + " ";
    return text;
}

// Runs the window's events until the Say It button is back after its send.
bool UntilSent(LinkOnPty& chip, QPushButton* sayIt) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!chip.link.Sending() && sayIt->isEnabled())
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    UseProgramFont();

    const std::optional<std::filesystem::path> made = MakeBenchFolder();
    if (!made)
        return 1;
    const std::filesystem::path& folder = *made;
    if (!WriteFileAtomically(folder / "Tellomat.Dic", "[words]\n"))
        return 1;
    std::mt19937 random(1);
    const QString sayData = QString::fromStdString(NewWordsText(random));

    AnsweringDialogs dialogs(DialogAnswer::Yes);
    LinkOnPty chip(dialogs);
    chip.baudRate = "115200";
    chip.link.SendToChip("", true); // the port is open before any click
    RunState state;
    SettingsFile settings(folder / "Tellomat.ini");
    std::vector<double> first, again;
    for (int run = 0; run < Runs; ++run) {
        DictionaryFile dictionary(folder / "Tellomat.Dic");
        (void)dictionary.Entries();
        frmPhrase window(chip.link, dialogs, state, dictionary, settings);
        window.show();
        QCoreApplication::processEvents();
        auto* box = window.findChild<QPlainTextEdit*>(QStringLiteral("txtSayData"));
        auto* sayIt = window.findChild<QPushButton*>(QStringLiteral("bntSayIt"));
        for (std::vector<double>* figure : {&first, &again}) {
            bool sent = false;
            {
                EventProbe probe(&window);
                if (figure == &first)
                    box->setPlainText(sayData); // pasted: the marks ask for the proposals
                sayIt->click();
                sent = UntilSent(chip, sayIt);
                figure->push_back(probe.LongestMilliseconds());
            }
            (void)chip.pty.WaitForBytes(chip.pty.Count());
            chip.pty.Clear();
            if (!sent) {
                std::fprintf(stderr, "the phrase was not sent\n");
                return 1;
            }
        }
    }
    std::printf("Say It of %d English words the dictionary lacks, said by their proposals:\n",
                NewWords);
    PrintSpread("longest window-event wait, pasted and said the first time", SpreadOf(first), "ms",
                62);
    PrintSpread("floor: the same, said again (proposals made)", SpreadOf(again), "ms", 62);
    std::filesystem::remove_all(folder);
    return 0;
}
