// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipmodel/ChipModel.h"
#include "serial/PseudoTerminalPair.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class ChipMemoryFile;

// What the virtual chip holds at one moment, for the monitor: the model's state, what it
// plays, and the line as the chip's side sees it.
struct ChipLook : ChipState {
    ChipPlayState Playing;
    long long BytesReceived = 0;
    bool FlowControl = false;
    int BaudRate = 0;
    bool PortOpen = false; // the program's side of the line is open
    // A sound plays: what is shown of the chip changes as chip time goes on, note or none.
    bool Sounding = false;
};

// The virtual chip: a chip model behind a real pseudo-terminal pair, run in real time on a
// thread of its own. The program opens SlaveName() with its ordinary serial port; the chip
// takes the bytes from the master no faster than a line at the rate the program set would
// carry them: a byte is taken off the master when its start bit would go out and heard one
// character time later. With RTS/CTS set on the line, what the chip takes while its buffer
// is full follows the model's receive rule (ChipModel.h); what it does not take waits on the
// line (at the master, or read off it while the line is held, so that a discard by the
// sender takes what it sent before the discard and nothing after it; the monitor is told).
// While held, the chip looks at the line's settings every tenth of a second at least.
// The chip keeps its memory for as long as it lives, whatever the program opens and closes;
// given a memory file, it starts from what the file holds and hands the file its memory after
// every memory write.
class ChipSoundPlayer;
class PcmQueue;

class VirtualChip {
  public:
    // The name of the chip's thread, as the system lists it.
    static constexpr const char* ThreadName = "virtual chip";

    // `memoryFile`, when given, outlives the chip.
    explicit VirtualChip(ChipMemoryFile* memoryFile = nullptr);
    ~VirtualChip();
    VirtualChip(const VirtualChip&) = delete;
    VirtualChip& operator=(const VirtualChip&) = delete;

    // False when no pseudo-terminal could be had.
    [[nodiscard]] bool IsOpen() const { return pty_.IsOpen(); }
    [[nodiscard]] const std::string& SlaveName() const { return pty_.SlaveName(); }

    // Bytes the program wrote that the chip has not taken yet, as the system counts them (it
    // counts bytes still on their way through the terminal late), and the bytes the chip has
    // taken off the master since it started.
    [[nodiscard]] int UnreadAtMaster() const { return pty_.Unread() + onLineCount_; }
    [[nodiscard]] long long BytesTaken() const { return taken_; }

    // Drops every byte still waiting at the master, including those still on their way
    // through the terminal: `dropProgramSide` runs while the chip takes nothing, drops (or,
    // for a close, closes) the program's side and returns how many bytes are dropped in all,
    // which the monitor is told.
    void DropUnread(bool closing, const std::function<int()>& dropProgramSide);

    // The program's side of the line opened or closed: a closed side's settings are those the
    // close left the terminal with, not the program's.
    void SetPortOpen(bool open) { portOpen_ = open; }

    [[nodiscard]] ChipLook Look() const;
    // The stored phrases, decoded from the memory as it is now.
    [[nodiscard]] std::vector<StoredPhrase> StoredPhrases() const;

    // What the chip heard and did since the last call that a monitor lists (IsListed), with
    // what never reached it, in order (the oldest are dropped when nobody takes them for
    // long): the stream the monitor and `tellomat chip` make their lines of.
    [[nodiscard]] std::vector<ChipActivity> TakeTraffic();

    // What the chip played and stored since the last call, in chip time (the oldest are
    // dropped when nobody takes them for long): the stream a renderer or a recorder reads.
    [[nodiscard]] std::vector<ChipActivity> TakeActivity();

    // For measuring: while on, the moment each byte is taken off the master is noted.
    void NoteTakeTimes(bool on);
    [[nodiscard]] std::vector<std::chrono::steady_clock::time_point> TakeTimes() const;

    // Called when traffic comes while none was waiting (on the chip's thread, or on the thread
    // that drops what waits at the master), never under the chip's lock, so a window can
    // arrange to take it; set it before the program first opens the port.
    void SetNotesArrived(std::function<void()> notify);

    // The chip's sound: while attached, what the model plays from now on is rendered into
    // `queue` on a thread of its own (ChipSoundPlayer.h); null detaches it.
    void AttachSound(std::shared_ptr<PcmQueue> queue);
    // The attached sound, null without; it stays while the caller holds it.
    [[nodiscard]] std::shared_ptr<ChipSoundPlayer> Sound() const;

  private:
    void Run();
    [[nodiscard]] bool Collect(bool forSound);
    [[nodiscard]] bool DropUnreadHeld(bool closing, const std::function<int()>& dropProgramSide);
    void NotifyNotesArrived();
    // Keeps what never reached the chip among the traffic; true when none was waiting.
    bool TellTraffic(ChipActivity::Kind kind, int bytes);

    // The next byte on the line, read off the master if none was, to see whether the chip
    // takes it; it stays on the line until TakeFromLine.
    [[nodiscard]] std::optional<std::uint8_t> NextOnLine();
    void TakeFromLine();
    // While flow control holds the line, what comes is read off the master at once, so that
    // a discard by the sender (told before any byte read after it) takes the bytes sent
    // before it and none of those sent after.
    void ReadWhileHeld();
    [[nodiscard]] std::optional<std::uint8_t> ReadOffMaster();
    // The sender discarded what it had written: what is on the line, and what was found
    // waiting at the master before, never reaches the chip, and the monitor is told.
    void DropDiscarded();
    void CountOnLine() { onLineCount_ = static_cast<int>(onLine_.size()); }

    ChipMemoryFile* memoryFile_ = nullptr;
    PseudoTerminalPair pty_;
    // Bytes read off the master that the chip has not taken: still on the line.
    std::deque<std::uint8_t> onLine_;
    std::atomic<int> onLineCount_{0};
    // The bytes found waiting at the master when the chip last looked, less those read since:
    // those a discard heard later takes.
    int masterSeen_ = 0;
    bool notesCame_ = false; // traffic came outside the model while none was waiting
    std::atomic<bool> portOpen_{false};
    mutable std::mutex mutex_;
    ChipModel model_;
    std::deque<ChipActivity> traffic_;
    std::deque<ChipActivity> activity_;
    long long bytesReceived_ = 0;
    std::mutex notifyMutex_;
    std::function<void()> notesArrived_;
    std::atomic<long long> taken_{0};
    bool noteTakeTimes_ = false;
    std::vector<std::chrono::steady_clock::time_point> takeTimes_;
    mutable std::mutex soundMutex_;
    std::shared_ptr<ChipSoundPlayer> sound_;
    std::vector<ChipActivity> forSound_; // what the model did since the sound last took it
    std::atomic<bool> stop_{false};
    std::thread thread_;
};
