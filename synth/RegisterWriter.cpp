// SPDX-License-Identifier: GPL-3.0-or-later
#include "synth/RegisterWriter.h"

#include "link/ScpStrings.h"

// Keeps one write on the wire and the others in a queue. A write made while idle starts the chain.
// Each send's end then starts the next waiting write, until an empty queue clears sending_ and the
// writer is idle again.
void RegisterWriter::Write(int registerNumber, int value) {
    bool replaced = false;
    for (Waiting& write : waiting_)
        if (write.registerNumber == registerNumber) {
            write.value = value;
            replaced = true;
        }
    if (!replaced)
        waiting_.push_back({registerNumber, value});
    if (!sending_)
        SendNext();
}

void RegisterWriter::SendAtOnce(const std::string& text) {
    Start(text);
}

void RegisterWriter::SendWaitingNow() {
    // The ends are ignored here, so these sends leave sending_ and latest_ as they were.
    for (const Waiting& write : waiting_)
        send_(RegisterWrite(write.registerNumber, write.value), [] {});
    waiting_.clear();
}

void RegisterWriter::SendNext() {
    if (waiting_.empty()) {
        sending_ = false;
        return;
    }
    const Waiting next = waiting_.front();
    // Leaves the queue before it is sent, so a newer value for this register queues as a write of
    // its own.
    waiting_.erase(waiting_.begin());
    Start(RegisterWrite(next.registerNumber, next.value));
}

void RegisterWriter::Start(const std::string& text) {
    sending_ = true;
    const unsigned send = ++latest_;
    // A send that was cut in on (SendAtOnce) ends too; only the latest one goes on.
    send_(text, [this, send] {
        if (send == latest_)
            SendNext();
    });
}
