// SPDX-License-Identifier: GPL-3.0-or-later
// The windows' virtual chip keeps its memory in the program's folder, as the command line's
// does: what one run stored, the next one plays.
#include "app/ProgramWindows.h"
#include "chipfacts/ChipCodes.h"
#include "chipfacts/ChipMemoryMap.h"
#include "link/ScpStrings.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TempFolder.h"
#include "windowkit/LogView.h"

#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sys/stat.h>

namespace {

class WindowsChipMemory : public testing::Test {
  protected:
    WindowsChipMemory() {
        folder.Write("Tellomat.ini", "[Serial]\nPort=virtual\nBaudRate=115200\nFlowControl=0\n");
        // Phrase 0 at offset 16: IY.
        kept[0] = 16;
        kept[16] = '\x80';
    }

    void Start() {
        windows =
            std::make_unique<ProgramWindows>(ProgramFilesIn(folder.Path()), dialogs, RunOptions{});
        windows->Show();
    }

    // The chip's thread posts to the monitor; the wait looks again every millisecond too.
    bool WaitForTraffic(const char* text) {
        QTimer tick;
        tick.start(1);
        return PseudoTerminal::WaitUntil([&] {
            windows->Monitor().Refresh();
            return windows->Monitor().findChild<LogView*>("txtTraffic")->Text().contains(text);
        });
    }

    // Closes the main window, as the user ends the run, and lets the windows go.
    void End() {
        windows->Main().close();
        windows.reset();
    }

    TempFolder folder;
    ScriptedDialogs dialogs;
    std::string kept = std::string(ChipMemorySize, '\xff');
    std::unique_ptr<ProgramWindows> windows;
};

TEST_F(WindowsChipMemory, TheChipPlaysWhatTheFileKeepsAndKeepsWhatItIsSent) {
    folder.Write("VirtualChip.bin", kept);
    Start();
    windows->Main().Link().SendToChip({static_cast<char>(PlayCode), 0}, true);
    EXPECT_TRUE(WaitForTraffic("stored phrase 0: plays IY (128) vowel"));
    windows->Main().Link().SendToChip(DetuneWrite(0x42), false);
    EXPECT_TRUE(WaitForTraffic("memory 235 <- 42"));
    End();
    std::string expected = kept;
    expected[DetuneOffset] = 0x42;
    EXPECT_EQ(folder.Read("VirtualChip.bin"), expected);
    EXPECT_TRUE(dialogs.asked.empty());
}

TEST_F(WindowsChipMemory, AMemoryThatCannotBeKeptIsToldOnceOnExit) {
    const std::filesystem::path file = folder / "VirtualChip.bin";
    ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
    Start();
    windows->Main().Link().SendToChip(DetuneWrite(0x42) + DetuneWrite(0x43), false);
    EXPECT_TRUE(WaitForTraffic("memory 235 <- 43"));
    EXPECT_TRUE(dialogs.asked.empty()) << "nothing is asked while the chip runs";
    dialogs.Answer(DialogAnswer::OK);
    End();
    ASSERT_EQ(dialogs.asked.size(), 1U);
    EXPECT_EQ(dialogs.asked[0],
              (ScriptedDialogs::Question{"The virtual chip's memory could not be saved: " +
                                             file.string() + ": it is not a regular file",
                                         "Tellomat", DialogButtons::OK}));
    struct stat info {};
    ASSERT_EQ(::lstat(file.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "never replaced";
}

// A file of another size holds no memory of the chip's: the chip starts fresh and the monitor's
// state pane says so until the first memory write has replaced the file.
TEST_F(WindowsChipMemory, AFileOfAnotherSizeIsSaidInTheStatePaneUntilAWriteReplacesIt) {
    const std::string odd(257, '\x11');
    folder.Write("VirtualChip.bin", odd);
    Start();
    windows->Main().Link().SendToChip({static_cast<char>(PlayCode), 0}, true);
    EXPECT_TRUE(WaitForTraffic("PLAY 0"));
    const auto state = [&] {
        windows->Monitor().Refresh();
        return windows->Monitor().findChild<QPlainTextEdit*>("txtState")->toPlainText();
    };
    const QString said = QString::fromStdString(
        (folder / "VirtualChip.bin").string() +
        " holds 257 bytes, not the chip's 256: the virtual chip starts with a fresh memory "
        "(every byte 255), and its first memory write replaces the file");
    EXPECT_EQ(state().count(said), 1) << state().toStdString();
    EXPECT_EQ(folder.Read("VirtualChip.bin"), odd) << "left as it is";

    windows->Main().Link().SendToChip(DetuneWrite(0x42), false);
    EXPECT_TRUE(WaitForTraffic("memory 235 <- 42"));
    EXPECT_TRUE(PseudoTerminal::WaitUntil([&] { return !state().contains(said); }))
        << state().toStdString();
    std::string fresh(ChipMemorySize, '\xff');
    fresh[DetuneOffset] = 0x42;
    EXPECT_EQ(folder.Read("VirtualChip.bin"), fresh);
    End();
    EXPECT_TRUE(dialogs.asked.empty());
}

} // namespace
