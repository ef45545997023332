#include "synth/RegisterWriter.h"

#include "link/ScpStrings.h"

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
        SendWaiting();
}

void RegisterWriter::SendAtOnce(const std::string& text) {
    if (sending_) {
        // Inside the send that is on the wire: this one replaces its rest, and that send's
        // caller goes on with the writes that wait once it returns.
        send_(text);
        return;
    }
    sending_ = true;
    send_(text);
    sending_ = false;
    SendWaiting();
}

void RegisterWriter::SendWaiting() {
    sending_ = true;
    while (!waiting_.empty()) {
        const Waiting next = waiting_.front();
        waiting_.erase(waiting_.begin());
        send_(RegisterWrite(next.registerNumber, next.value));
    }
    sending_ = false;
}
