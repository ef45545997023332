// SPDX-License-Identifier: GPL-3.0-or-later
// How the windows fare with a large dictionary and with huge expansions, each figure beside
// its floor measured in the same run, as median and spread over several runs (set-up outside
// every figure):
// - the longest wait of a window event (an event posted every half millisecond from another
//   thread) at the first Say It after the phrase editor opened, with a dictionary of 300,000
//   entries whose parse was asked for at start as the main window does: right away (the
//   click waits for the rest of the parse) and once the parse is done; floor: a later click;
// - the dictionary editor loading and showing 300,000 lines; floor: a bare QPlainTextEdit
//   given the same text and shown;
// - the time from Say It to the 64-code question for a word expanding to about 8 million
//   codes; floor: the same for 64 codes written as mnemonics;
// - the EEPROM editor's opening (made and shown) with sixteen phrases of that word; floor:
//   its opening with sixteen empty phrases.
#include "bench/support/BenchDictionary.h"
#include "bench/support/BenchSupport.h"
#include "bench/support/EventProbe.h"
#include "bench/support/Figures.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/frmDictEdit.h"
#include "eeprom/EepromSettings.h"
#include "eeprom/frmEEPROM.h"
#include "files/AtomicFile.h"
#include "files/SettingsFile.h"
#include "phrase/frmPhrase.h"
#include "program/RunState.h"
#include "tests/link/LinkOnPty.h"
#include "tests/support/TestText.h"
#include "windowkit/ProgramFont.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Entries = 300000;
constexpr int Runs = 5;

void WriteOrStop(const std::filesystem::path& file, const std::string& content) {
    if (!WriteFileAtomically(file, content)) {
        std::fprintf(stderr, "cannot write %s\n", file.c_str());
        std::exit(1);
    }
}

void Settle() {
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

// Answers every question with No, noting when the first came.
class TimedDialogs : public AnsweringDialogs {
  public:
    TimedDialogs() : AnsweringDialogs(DialogAnswer::No) {}
    DialogAnswer Ask(const std::string& text, const std::string& title,
                     DialogButtons buttons) override {
        if (!asked)
            asked = Clock::now();
        return AnsweringDialogs::Ask(text, title, buttons);
    }
    std::optional<Clock::time_point> asked;
};

// The longest window-event wait during one click of Say It.
double SayItFreeze(frmPhrase& window) {
    auto* sayIt = window.findChild<QPushButton*>(QStringLiteral("bntSayIt"));
    EventProbe probe(&window);
    Settle();
    sayIt->click();
    Settle();
    return probe.LongestMilliseconds();
}

void MeasureFirstSayIt(const std::filesystem::path& folder) {
    std::mt19937 random(1);
    const BenchDictionary words = MakeBenchDictionary(Entries, random);
    const auto file = folder / "Tellomat.Dic";
    WriteOrStop(file, words.content);
    const std::string sayData = BenchSayData(words, 5, false, random);

    AnsweringDialogs dialogs(DialogAnswer::Yes);
    LinkOnPty chip(dialogs);
    chip.baudRate = "115200";
    chip.link.SendToChip("", true); // the port is open before any click
    RunState state;
    SettingsFile settings(folder / "Tellomat.ini");
    std::vector<double> atOnce, afterParse, later;
    for (int run = 0; run < Runs; ++run) {
        for (const bool waitForParse : {false, true}) {
            DictionaryFile dictionary(file);
            dictionary.FileChanged(); // as the main window does at start
            frmPhrase window(chip.link, dialogs, state, dictionary, settings);
            window.show();
            window.findChild<QPlainTextEdit*>(QStringLiteral("txtSayData"))
                ->setPlainText(QString::fromStdString(sayData));
            if (waitForParse)
                (void)dictionary.Entries();
            (waitForParse ? afterParse : atOnce).push_back(SayItFreeze(window));
            if (waitForParse)
                later.push_back(SayItFreeze(window));
            (void)chip.pty.WaitForBytes(chip.pty.Count());
        }
    }
    std::printf("First Say It of a %zu-character Say Data with a dictionary of %d entries:\n",
                sayData.size(), Entries);
    PrintSpread("longest window-event wait, click right after opening", SpreadOf(atOnce), "ms", 62);
    PrintSpread("longest window-event wait, first click after the parse", SpreadOf(afterParse),
                "ms", 62);
    PrintSpread("floor: the same, a later click", SpreadOf(later), "ms", 62);
}

void MeasureEditorLoad(const std::filesystem::path& folder) {
    std::mt19937 random(2);
    const BenchDictionary words = MakeBenchDictionary(Entries, random);
    const auto file = folder / "Tellomat.Dic";
    WriteOrStop(file, words.content);
    AnsweringDialogs dialogs(DialogAnswer::OK);
    std::vector<double> editor, bare;
    for (int run = 0; run < Runs; ++run) {
        {
            DictionaryFile dictionary(file);
            std::unique_ptr<frmDictEdit> window;
            editor.push_back(TimeMilliseconds([&] {
                window = std::make_unique<frmDictEdit>(dictionary, dialogs,
                                                       folder / "ImportWords.txt", nullptr);
                window->show();
                QCoreApplication::processEvents();
            }));
            window.reset();
            Settle();
        }
        {
            std::unique_ptr<QPlainTextEdit> box;
            bare.push_back(TimeMilliseconds([&] {
                const std::optional<std::string> bytes = ReadWholeFile(file);
                box = std::make_unique<QPlainTextEdit>();
                box->setPlainText(QString::fromUtf8(bytes->data(), qsizetype(bytes->size())));
                box->show();
                QCoreApplication::processEvents();
            }));
            box.reset();
            Settle();
        }
    }
    std::printf("Dictionary editor on %d lines (%zu bytes):\n", Entries + 1, words.content.size());
    PrintSpread("the editor made, loaded and shown", SpreadOf(editor), "ms", 62, 1);
    PrintSpread("floor: a bare QPlainTextEdit given the file's text", SpreadOf(bare), "ms", 62, 1);
    std::printf("  ratio of the medians: %.2f\n", SpreadOf(editor).median / SpreadOf(bare).median);
}

// "big" says "w" 2,000 times, and "w" is 4,000 mnemonics: 8 million codes.
std::string HugeDictionary() {
    return "[words]\nw=" + Repeated("\\IY", 4000) + "\nbig=" + Repeated("w ", 2000) + "\n";
}

void MeasureQuestion(const std::filesystem::path& folder) {
    const auto file = folder / "Huge.Dic";
    WriteOrStop(file, HugeDictionary());
    std::vector<double> huge, floor;
    for (int run = 0; run < Runs; ++run) {
        for (const bool isHuge : {true, false}) {
            TimedDialogs dialogs;
            LinkOnPty chip(dialogs);
            chip.flowControl = false; // so that the question comes
            RunState state;
            SettingsFile settings(folder / "Tellomat.ini");
            DictionaryFile dictionary(file);
            (void)dictionary.Entries(); // parsed at start
            frmPhrase window(chip.link, dialogs, state, dictionary, settings);
            window.show();
            window.findChild<QPlainTextEdit*>(QStringLiteral("txtSayData"))
                ->setPlainText(isHuge ? QStringLiteral("big")
                                      : QString::fromStdString(Repeated("\\IY ", 64)));
            Settle();
            auto* sayIt = window.findChild<QPushButton*>(QStringLiteral("bntSayIt"));
            const Clock::time_point clicked = Clock::now();
            sayIt->click();
            if (!dialogs.asked) {
                std::fprintf(stderr, "no question was asked\n");
                std::exit(1);
            }
            (isHuge ? huge : floor).push_back(MillisecondsOf(*dialogs.asked - clicked));
        }
    }
    std::printf("Say It to the 64-code question:\n");
    PrintSpread("a word of about 8 million codes", SpreadOf(huge), "ms", 62);
    PrintSpread("floor: 64 mnemonics", SpreadOf(floor), "ms", 62);
}

void MeasureEepromOpening(const std::filesystem::path& folder) {
    const auto dictionaryFile = folder / "Huge.Dic";
    WriteOrStop(dictionaryFile, HugeDictionary());
    std::vector<double> huge, floor;
    for (int run = 0; run < Runs; ++run) {
        for (const bool isHuge : {true, false}) {
            const auto settingsFile = folder / "Tellomat.ini";
            std::filesystem::remove(settingsFile);
            SettingsFile settings(settingsFile);
            EepromPhrases phrases;
            if (isHuge)
                phrases.fill("big");
            SaveEepromPhrases(settings, phrases);
            AnsweringDialogs dialogs(DialogAnswer::No);
            LinkOnPty chip(dialogs);
            RunState state;
            DictionaryFile dictionary(dictionaryFile);
            (void)dictionary.Entries(); // parsed at start
            std::unique_ptr<frmEEPROM> window;
            (isHuge ? huge : floor).push_back(TimeMilliseconds([&] {
                window = std::make_unique<frmEEPROM>(chip.link, dialogs, state, dictionary,
                                                     settings, nullptr);
                window->show();
                QCoreApplication::processEvents();
            }));
            window.reset();
            Settle();
        }
    }
    std::printf("EEPROM editor made and shown:\n");
    PrintSpread("sixteen phrases of about 8 million codes each", SpreadOf(huge), "ms", 62);
    PrintSpread("floor: sixteen empty phrases", SpreadOf(floor), "ms", 62);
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
    MeasureFirstSayIt(folder);
    MeasureEditorLoad(folder);
    MeasureQuestion(folder);
    MeasureEepromOpening(folder);
    std::filesystem::remove_all(folder);
    return 0;
}
