// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

// Hands the synth window's register writes to the link one at a time, so that none is ever
// lost on the wire.
//
// A send started from a later event replaces what remains of the one in progress, and a drag
// moves the slider many times while one register write is on the line. So a value that comes
// while a write is being sent waits, and leaves when the link reports the end of the present
// write. Waiting writes leave in the order they were first queued; a newer value for a
// register that already waits replaces it in its place, so the positions a drag passes
// meanwhile may be skipped but the last one is always written.
class RegisterWriter {
  public:
    // Sends one command string whole (the link's SendToChip as a command) and calls `ended`
    // from the event loop once the send has ended, however it ended.
    using Send = std::function<void(const std::string& command, std::function<void()> ended)>;

    explicit RegisterWriter(Send send) : send_(std::move(send)) {}

    // Writes the value to the register now, or as soon as the write on the wire is done.
    void Write(int registerNumber, int value);

    // Sends the text at once, whatever is on the wire (the caller has stopped the send in
    // progress first): what follows begins a new command. Writes made meanwhile wait for it
    // as for any write.
    void SendAtOnce(const std::string& text);

    // Hands every waiting write to the link now, behind what it is sending: for a window that
    // goes away and will not hear the ends. Sends made in one turn of the event loop queue
    // behind each other whole.
    void SendWaitingNow();

    // Forgets the writes that wait.
    void DropWaiting() { waiting_.clear(); }

    [[nodiscard]] bool Sending() const { return sending_; }

    struct Waiting {
        int registerNumber;
        int value;
        bool operator==(const Waiting&) const = default;
    };
    [[nodiscard]] const std::vector<Waiting>& WaitingWrites() const { return waiting_; }

  private:
    void SendNext();
    void Start(const std::string& text);

    Send send_;
    std::vector<Waiting> waiting_;
    bool sending_ = false;
    // Counts the sends: only the end of the latest one lets the next write go.
    unsigned latest_ = 0;
};
