// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipfacts/ChipCodes.h"
#include "chipmodel/ChipModel.h"
#include "link/ScpStrings.h"
#include "monitor/MonitorText.h"
#include "tests/link/PseudoTerminal.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TerminalClient.h"
#include "virtualchip/ChipMemoryFile.h"
#include "virtualchip/VirtualChip.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The virtual chip on its own, as `tellomat chip` runs it: another program opens its device
// with serial code of its own, and the chip keeps its memory in a file.
class VirtualChipClient : public testing::Test {
  protected:
    // The chip's thread posts no events, so the wait looks again every millisecond.
    static bool WaitUntil(const std::function<bool()>& condition) {
        QTimer tick;
        tick.start(1);
        return PseudoTerminal::WaitUntil(condition);
    }

    // Everything the chip has noted so far, in words.
    std::vector<std::string> Meanings(VirtualChip& chip) {
        // The new notes are added to those of earlier calls, so a note taken during one wait is
        // still found by a later check.
        for (ChipNote& note : NotesOf(chip.TakeTraffic()))
            meanings.push_back(std::move(note.Meaning));
        return meanings;
    }
    // The whole text must match, its leading blanks included.
    bool Noted(VirtualChip& chip, const std::string& meaning) {
        const std::vector<std::string> all = Meanings(chip);
        return std::find(all.begin(), all.end(), meaning) != all.end();
    }

    TempFolder folder;
    // Failure messages print this list as the last look left it, without taking more from the
    // chip.
    std::vector<std::string> meanings;
};

TEST_F(VirtualChipClient, FollowsTheLineSettingsTheOtherProgramSets) {
    VirtualChip chip;
    ASSERT_TRUE(chip.IsOpen());
    {
        // The client lives in a block of its own, so that its end of the line is closed before the
        // last check.
        TerminalClient client(chip.SlaveName());
        ASSERT_TRUE(client.IsOpen());
        // There is no wait between setting and looking: the chip must report the new settings
        // though no byte has arrived.
        ASSERT_TRUE(client.SetLine(B2400, true));
        EXPECT_EQ(chip.Look().BaudRate, 2400);
        EXPECT_TRUE(chip.Look().FlowControl);
        ASSERT_TRUE(client.SetLine(B19200, false));
        EXPECT_EQ(chip.Look().BaudRate, 19200);
        EXPECT_FALSE(chip.Look().FlowControl);
        ASSERT_TRUE(client.Write("\x80"));
        ASSERT_TRUE(WaitUntil([&] { return chip.Look().BytesReceived == 1; }));
    }
    // The terminal keeps what the program set after it has gone.
    EXPECT_EQ(chip.Look().BaudRate, 19200);
}

// WAIT, then more than the chip's buffer takes: with flow control, the rest waits on the line
// for good.
std::string HeldForGood() {
    // 101 bytes in all: the chip acts on WAIT, 64 of the codes fill its buffer and 36 stay on the
    // line.
    return CodeByte(WaitCode) + std::string(100, '\x80');
}

// The chip's buffer is full and every byte of what was held is either taken or waits at the
// line, none lost.
bool HoldsTheBufferFull(VirtualChip& chip, const std::string& held) {
    // Both halves are needed. The buffer can be full before the last bytes have arrived, and the
    // sum can be right while the chip is still filling its buffer.
    return chip.Look().BufferedBytes == ChipModel::InputBufferSize &&
           chip.BytesTaken() + chip.UnreadAtMaster() == static_cast<long long>(held.size());
}

TEST_F(VirtualChipClient, HearsAProgramThatOpensAHeldLineWithoutFlowControl) {
    VirtualChip chip;
    const std::string held = HeldForGood();
    {
        // This program goes while the line is held, and what it wrote stays there for the chip.
        TerminalClient client(chip.SlaveName());
        ASSERT_TRUE(client.SetLine(B19200, true));
        ASSERT_TRUE(client.Write(held));
        ASSERT_TRUE(WaitUntil([&] { return HoldsTheBufferFull(chip, held); }));
    }
    // The settings alone free the line: no byte comes to wake the chip.
    TerminalClient later(chip.SlaveName());
    ASSERT_TRUE(later.SetLine(B19200, false));
    // Without flow control the chip reads on past its full buffer, so all 101 bytes count as
    // received although the surplus is lost.
    ASSERT_TRUE(WaitUntil([&] {
        return chip.Look().BytesReceived == static_cast<long long>(held.size());
    })) << chip.Look().BytesReceived;
    // A code unlike the others marks the end: the chip still waits at WAIT with a full buffer, so
    // this one must be lost too.
    ASSERT_TRUE(later.Write("\xB7")); // HE
    ASSERT_TRUE(WaitUntil([&] {
        return chip.Look().BytesReceived == static_cast<long long>(held.size()) + 1;
    })) << chip.Look().BytesReceived;
    // The loss may be told in more than one note, so it is enough that one of them ends with the
    // HE.
    EXPECT_TRUE(WaitUntil([&] {
        const std::vector<std::string> all = Meanings(chip);
        return std::any_of(all.begin(), all.end(), [](const std::string& meaning) {
            return meaning.starts_with("buffer overrun: ") && meaning.ends_with("HE)");
        });
    })) << testing::PrintToString(meanings);
}

TEST_F(VirtualChipClient, DropsWhatTheSenderDiscardsBehindAHeldLineAndHearsTheStopAfterIt) {
    VirtualChip chip;
    const std::string held = HeldForGood();
    TerminalClient client(chip.SlaveName());
    ASSERT_TRUE(client.SetLine(B19200, true));
    ASSERT_TRUE(client.Write(held));
    ASSERT_TRUE(WaitUntil([&] { return HoldsTheBufferFull(chip, held); }));
    // Worked out before the discard, which empties the line: 101 bytes less the 65 taken leaves
    // 36, the number the note must name.
    const long long waiting = static_cast<long long>(held.size()) - chip.BytesTaken();
    ASSERT_TRUE(client.Discard());
    ASSERT_TRUE(client.Write(StopAndResetString()));
    // The pause comes last in the stop and reset, so once it plays, the notes of the discard and
    // the stop are in the list as well.
    ASSERT_TRUE(WaitUntil([&] { return Noted(chip, "  plays P0 (0) pause for 0 ms"); }))
        << testing::PrintToString(meanings);
    const std::vector<std::string> all = Meanings(chip);
    const auto discarded = std::find(all.begin(), all.end(),
                                     std::to_string(waiting) + " bytes discarded by the sender");
    // The next check searches from this note onward, so it has to exist.
    ASSERT_NE(discarded, all.end()) << testing::PrintToString(all);
    // A distance of 1 means that nothing was noted between the discard and the stop, so no
    // discarded code was heard in between.
    EXPECT_EQ(std::find(discarded, all.end(), "stop: buffer emptied, playing stopped") - discarded,
              1)
        << testing::PrintToString(all);
    EXPECT_EQ(chip.UnreadAtMaster(), 0);
    EXPECT_EQ(chip.Look().BytesReceived, static_cast<long long>(held.size()) - waiting +
                                             static_cast<long long>(StopAndResetString().size()));
}

TEST_F(VirtualChipClient, StartsFromTheMemoryItsFileKeeps) {
    // Phrase 0 at offset 16: IY EH.
    std::string kept(ChipMemorySize, '\xff');
    // Byte 0 of the memory holds the offset at which phrase 0 starts.
    kept[0] = 16;
    kept[16] = '\x80';
    kept[17] = '\x83';
    // The file has to be there before the chip is made, since the chip starts from what it holds.
    folder.Write("VirtualChip.bin", kept);
    // Declared before the chip, which gets a pointer to it, so that it is destroyed after the
    // chip.
    ChipMemoryFile memory(folder / "VirtualChip.bin");
    VirtualChip chip(&memory);
    TerminalClient client(chip.SlaveName());
    ASSERT_TRUE(client.SetLine(B19200, false));
    // The braces make a string of two characters, the play code and phrase number 0; in a plain
    // literal the zero would end the string.
    ASSERT_TRUE(client.Write({static_cast<char>(PlayCode), 0}));
    // EH is the phrase's second sound, so once it is noted the IY must be in the list already.
    ASSERT_TRUE(WaitUntil([&] {
        return Noted(chip, "      stored phrase 0: plays EH (131) vowel for 100 ms");
    })) << testing::PrintToString(meanings);
    EXPECT_TRUE(Noted(chip, "      stored phrase 0: plays IY (128) vowel for 160 ms"));
    EXPECT_EQ(folder.Read("VirtualChip.bin"), kept) << "playing writes nothing";
}

TEST_F(VirtualChipClient, HandsItsFileTheMemoryAfterEveryWrite) {
    ChipMemoryFile memory(folder / "VirtualChip.bin");
    VirtualChip chip(&memory);
    TerminalClient client(chip.SlaveName());
    ASSERT_TRUE(client.SetLine(B19200, false));
    // The write to byte 0 is sent last, so seeing it in the chip's memory means that the write to
    // byte 235 is in too.
    ASSERT_TRUE(client.Write(MemoryByteWrite(235, 0x42) + MemoryByteWrite(0, 16)));
    ASSERT_TRUE(WaitUntil([&] { return chip.Look().Memory[0] == 16; }));
    memory.Flush();
    // No file was there to start from, so the chip began with a memory of FF bytes and only the
    // two written ones may differ.
    std::string expected(ChipMemorySize, '\xff');
    expected[235] = 0x42;
    expected[0] = 16;
    EXPECT_EQ(folder.Read("VirtualChip.bin"), expected);
    EXPECT_EQ(memory.TakeWriteFailure(), std::nullopt);
}

TEST_F(VirtualChipClient, GoesOnWhenItsFileCannotBeWritten) {
    // A FIFO stands at the path, so the write fails even for root, whom a read-only file would not
    // stop.
    ASSERT_EQ(::mkfifo((folder / "VirtualChip.bin").c_str(), 0644), 0);
    ChipMemoryFile memory(folder / "VirtualChip.bin");
    VirtualChip chip(&memory);
    TerminalClient client(chip.SlaveName());
    ASSERT_TRUE(client.SetLine(B19200, false));
    // The IY behind the memory write shows that the chip still plays after handing over a memory
    // that cannot be stored.
    ASSERT_TRUE(client.Write(MemoryByteWrite(235, 0x42) + "\x80"));
    ASSERT_TRUE(WaitUntil([&] { return Noted(chip, "  plays IY (128) vowel for 160 ms"); }))
        << testing::PrintToString(meanings);
    EXPECT_EQ(chip.Look().Memory[235], 0x42);
    // The failure is asked for only after the flush, when the write has been tried.
    memory.Flush();
    EXPECT_TRUE(memory.TakeWriteFailure().has_value());
}

} // namespace
