#pragma once

#include <functional>
#include <string>
#include <vector>

// Hands the synth window's register writes to the link one at a time, so that none is ever
// cut on the wire.
//
// The link lets window events run while it sends, and a send started meanwhile replaces what
// remains of the one in progress; a drag moves the slider several times during one register
// write, and a write cut in the middle would reach the chip as a broken command. So a value
// that comes while a write is being sent waits, and leaves when the send carrying the present
// write returns. Waiting writes leave in the order they were first queued; a newer value for
// a register that already waits replaces it in its place, so the positions a drag passes
// meanwhile may be skipped but the last one is always written.
class RegisterWriter {
  public:
    // Sends one command string whole (the link's SendToChip as a command).
    using Send = std::function<void(const std::string&)>;

    explicit RegisterWriter(Send send) : send_(std::move(send)) {}

    // Writes the value to the register now, or as soon as the write on the wire is done.
    void Write(int registerNumber, int value);

    // Sends the text at once, cutting whatever is on the wire (the caller has stopped the
    // send in progress first): what follows begins a new command. Writes made meanwhile wait
    // for it as for any write.
    void SendAtOnce(const std::string& text);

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
    void SendWaiting();

    Send send_;
    std::vector<Waiting> waiting_;
    bool sending_ = false;
};
