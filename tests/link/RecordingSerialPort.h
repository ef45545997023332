// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "serial/QtSerialPort.h"

#include <chrono>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

// The real Qt serial port, noting when the program opens it and when it hands it each
// character: the sender's side of the timing, which a reader at the far end can see only
// late (its thread may wake after several characters).
class RecordingSerialPort final : public SerialPort {
  public:
    using Clock = std::chrono::steady_clock;
    struct Written {
        char Character;
        Clock::time_point At;
    };

    [[nodiscard]] bool SetPort(const std::string& device) override { return port_.SetPort(device); }
    [[nodiscard]] bool SetSettings(const std::string& settings) override {
        return port_.SetSettings(settings);
    }
    [[nodiscard]] bool SetHandshaking(Handshaking handshaking) override {
        return port_.SetHandshaking(handshaking);
    }
    bool Open() override {
        const bool wasOpen = port_.IsOpen();
        const bool opened = port_.Open();
        if (opened && !wasOpen)
            ++opens;
        return opened;
    }
    [[nodiscard]] OpenFailure LastOpenFailure() const override { return port_.LastOpenFailure(); }
    [[nodiscard]] std::string LastOpenFailureAdvice() const override {
        return port_.LastOpenFailureAdvice();
    }
    int Close() override { return port_.Close(); }
    int DropQueued() override { return port_.DropQueued(); }
    [[nodiscard]] bool IsOpen() const override { return port_.IsOpen(); }
    [[nodiscard]] bool Write(char character) override {
        writes.push_back({character, Clock::now()});
        const bool written = port_.Write(character);
        if (afterWrite)
            afterWrite(writes.size());
        if (heldUpAfterEachWrite > Clock::duration::zero())
            std::this_thread::sleep_for(heldUpAfterEachWrite);
        return written;
    }
    [[nodiscard]] bool WriteTogether(std::string_view characters) override {
        const auto now = Clock::now();
        for (const char character : characters)
            writes.push_back({character, now});
        const bool written = port_.WriteTogether(characters);
        if (afterWrite)
            for (std::size_t at = writes.size() - characters.size(); at < writes.size(); ++at)
                afterWrite(at + 1);
        if (heldUpAfterEachWrite > Clock::duration::zero())
            std::this_thread::sleep_for(heldUpAfterEachWrite);
        return written;
    }
    std::string ReadAll() override { return port_.ReadAll(); }
    [[nodiscard]] int Queued() const override {
        ++queueLooks;
        const int queued = port_.Queued();
        if (afterQueueLook)
            afterQueueLook(queueLooks);
        return queued;
    }
    [[nodiscard]] int BaudRate() const override { return port_.BaudRate(); }
    [[nodiscard]] bool Failed() const override { return port_.Failed(); }

    int opens = 0;
    std::vector<Written> writes;
    // How often the program has asked how much the port holds, and what to do after each time
    // (given the count).
    mutable long queueLooks = 0;
    std::function<void(long)> afterQueueLook;
    // Called with the count of characters written after each one is handed to the port.
    std::function<void(std::size_t)> afterWrite;
    // How long the sender is held up after each hand-over (as by the system running another
    // program meanwhile).
    Clock::duration heldUpAfterEachWrite{};

  private:
    QtSerialPort port_;
};
