// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/InputBuffer.h"
#include "chipmodel/ChipActivity.h"
#include "chipmodel/ChipReadBack.h"
#include "chipmodel/ChipStreamDecoder.h"
#include "chipmodel/SoundKinds.h"

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// One code as it waits in the input buffer or is played.
struct ChipCode {
    int Code = 0;
    int Parameter = -1; // -1 for codes that take none
    bool operator==(const ChipCode&) const = default;
};

// What the chip is doing now: silent, stopped at a WAIT, or playing a code, from the input
// buffer or a stored phrase.
struct ChipPlayState {
    enum class Doing { Silent, Waiting, Playing };
    Doing What = Doing::Silent;
    ChipCode Code{}; // while Playing
    int Phrase = -1; // while Playing: the stored phrase it comes from, -1 for the buffer
    bool operator==(const ChipPlayState&) const = default;
};

// What a chip holds at one moment: its memory, registers, voice and output pins, its input
// buffer's fill and its counts since it started.
struct ChipState {
    ChipMemory Memory{};
    std::array<int, ChipRegisterCount> Registers{};
    VoiceState Voice;
    PendingModifiers Modifiers;
    int OutputControl = 0; // last PCTRL value
    int OutputState = 0;   // last POUT value
    int BufferedBytes = 0;
    // How many codes the chip has taken to play since it started, and how many bytes it lost.
    long long CodesPlayed = 0;
    long long BytesLost = 0;
    // CodesPlayed when the last "\0RX" came (-1 before the first).
    long long CodesPlayedAtStop = -1;
};

// The virtual chip: what the Quelvox holds and does with the bytes it receives, in chip time.
//
// The rules of this model (the real chip's inner working is not known to the program):
// - Bytes are read as they arrive, through the one stream decoder. A command left half read
//   when no byte has come for QuietCharacterTimes character times is reported as broken.
// - The buffer: sound codes (with their parameter byte) wait in an InputBufferSize-byte
//   input buffer and leave it one by one as they are played; the buffer is full when the
//   next code does not fit. SCP commands act on arrival, take no chip time and no buffer
//   room. "\0RX" also empties the buffer, stops what is playing, drops the pending modifiers
//   and ends a WAIT.
// - Without flow control a code that arrives while there is no room for it is lost, with its
//   parameter byte; the lost bytes of one run are reported together ("buffer overrun: 12
//   bytes lost") once a code fits again, a command arrives or the line is quiet.
// - With flow control the chip receives through a one-byte register that looks at the next
//   byte on the line before taking it (TakesNow): a backslash, and every byte of a command
//   or a parameter once begun, is taken at once, since a command takes no room and a
//   parameter's room was counted with its code; a code waits on the line until it fits. So
//   nothing is lost, and a stop is always heard once nothing waits before it.
// - Every code takes chip time (SoundKinds.h): speech sounds are scaled by the speed setting
//   (length x 228 / (114 + speed), so the default speed plays them at their base length).
//   DELAY n waits n x 10 ms. What only sets a value (voice controls, pins, modifiers) takes
//   no time.
// - The modifiers and REPEAT apply to the next code that takes chip time, whatever it is: a
//   speech sound, an effect, a pause (P0 too) or a delay; it uses them up. FAST plays it at
//   2/3 of its length, SLOW at twice, STRESS at 6/5, RELAX at 9/10; SOFT changes only the
//   loudness of a sound; REPEAT n plays it n times (0 and 1 both once). Codes with no sound
//   are skipped and leave them pending.
// - WAIT stops playing until the next "\0RX".
// - RESET (31) puts the voice settings back to their defaults and drops the modifiers.
// - PLAY n plays stored phrase n through the start table (an entry 255, or n above 15,
//   plays nothing) and then goes on with what follows it; stored phrases nest at most
//   NestingLimit deep, and a PLAY beyond that is skipped, so a phrase that plays itself ends
//   there. CALL n inside a stored phrase replaces that phrase by phrase n: it does not come
//   back, so it nests nothing; from the input buffer, where there is no phrase to leave, it
//   plays like PLAY. A phrase that calls itself plays on until stopped, but CallChainLimit
//   CALLs without a sound between them (phrase 0 holding "\CALL \0") end the stored
//   phrases, so no chain runs in zero chip time. A stored phrase ends at its terminator 255
//   or at the end of the memory.
// - A fresh chip's memory is erased EEPROM, every byte 255; registers start at 0, the
//   output pins at 0.
class ChipModel {
  public:
    static constexpr int InputBufferSize = ::InputBufferSize;
    static constexpr int NestingLimit = 8;
    static constexpr int QuietCharacterTimes = 20;
    static constexpr int CallChainLimit = 256;
    static constexpr std::size_t ActivityKept = 20'000;

    ChipModel();

    // The EEPROM holds this memory, as a chip that kept it from an earlier run; before the
    // first byte arrives.
    void LoadMemory(const ChipMemory& memory) { state_.Memory = memory; }

    // Bytes arrive from the line at the present chip time.
    void Receive(std::uint8_t byte);
    void Receive(const std::string& bytes);

    // Chip time passes: what is buffered plays.
    void Advance(ChipDuration time) {
        // Most steps are a character time within a sound, or while nothing waits to play:
        // nothing starts or ends.
        if (playing_ ? time < playing_->Left : waiting_ || (phrases_.empty() && buffer_.empty())) {
            if (playing_)
                playing_->Left -= time;
            now_ += time;
            return;
        }
        AdvancePast(time);
    }

    // Nothing more is waiting on the line: a run of lost bytes is reported now.
    void LineQuiet();

    // No byte has come for QuietCharacterTimes character times: a command half read is broken.
    void LineSilent();

    // With flow control: whether the chip takes this byte, the next on the line, now.
    [[nodiscard]] bool TakesNow(std::uint8_t byte) const {
        // A parameter byte has its room: it was counted when its code was taken.
        if (!decoder_.Idle() || byte == '\\')
            return true;
        return state_.BufferedBytes + (CodeTakesParameter(byte) ? 2 : 1) <= InputBufferSize;
    }

    // What the chip heard and did since the last call, in order: at most ActivityKept, the
    // oldest dropped first when nobody takes them.
    [[nodiscard]] std::vector<ChipActivity> TakeActivity();

    [[nodiscard]] ChipDuration Now() const { return now_; }
    // What the chip holds now, in one value: what the monitor shows of it.
    [[nodiscard]] const ChipState& State() const { return state_; }
    [[nodiscard]] const ChipMemory& Memory() const { return state_.Memory; }
    [[nodiscard]] const std::array<int, ChipRegisterCount>& Registers() const {
        return state_.Registers;
    }
    [[nodiscard]] const VoiceState& Voice() const { return state_.Voice; }
    [[nodiscard]] const PendingModifiers& Modifiers() const { return state_.Modifiers; }
    [[nodiscard]] int OutputControl() const { return state_.OutputControl; }
    [[nodiscard]] int OutputState() const { return state_.OutputState; }
    [[nodiscard]] int BufferedBytes() const { return state_.BufferedBytes; }
    [[nodiscard]] std::vector<ChipCode> Buffered() const {
        return {buffer_.begin(), buffer_.end()};
    }
    [[nodiscard]] bool Waiting() const { return waiting_; }
    // The sound being played, if any, and the stored phrase it comes from (-1: the buffer).
    [[nodiscard]] std::optional<ChipCode> Playing() const;
    [[nodiscard]] int PlayingPhrase() const;
    // Chip time until what plays now (or its repeat) ends, when the next code may start;
    // nothing while nothing plays or the chip waits.
    [[nodiscard]] std::optional<ChipDuration> PlayingLeft() const;
    // How many codes the chip has taken to play since it started, and how many bytes it lost.
    [[nodiscard]] long long CodesPlayed() const { return state_.CodesPlayed; }
    [[nodiscard]] long long BytesLost() const { return state_.BytesLost; }
    [[nodiscard]] long long CodesPlayedAtStop() const { return state_.CodesPlayedAtStop; }
    // Every sound started, in order, for tests: the code of each.
    [[nodiscard]] std::vector<int> SoundsPlayed() const {
        return {soundsPlayed_.begin(), soundsPlayed_.end()};
    }
    // What it plays now, or that it waits or is silent; the monitor says it in words.
    [[nodiscard]] ChipPlayState PlayState() const;

  private:
    struct Sound {
        ChipCode Code;
        ChipDuration Left{};
        int Phrase = -1;
        int RepeatsLeft = 0;
        ChipDuration Length{};
    };
    struct PhraseFrame {
        int Phrase = 0;
        int Offset = 0;
    };

    void AdvancePast(ChipDuration time);
    // Both take the event's bytes for what the chip tells of it.
    void Act(DecodedEvent& decoded);
    void Buffer(DecodedEvent& decoded);
    void Stop();
    void ReportLoss();
    void Heard(DecodedEvent& decoded);
    void Tell(ChipActivity activity);
    void TellPlayed(ChipActivity::Kind kind, const ChipCode& code, ChipDuration length, int repeats,
                    int phrase);
    [[nodiscard]] std::optional<ChipCode> NextCode();
    void EndPhrase();
    void Start(const ChipCode& code);
    void StartPhrase(int code, int phrase);
    [[nodiscard]] ChipDuration SoundLength(int code) const;
    [[nodiscard]] ChipDuration Modified(ChipDuration length) const;

    ChipStreamDecoder decoder_;
    std::vector<DecodedEvent> decoded_; // the events of the last byte, its room kept
    ChipDuration now_{};
    ChipState state_;
    std::deque<ChipCode> buffer_;
    std::vector<PhraseFrame> phrases_;
    std::optional<Sound> playing_;
    bool waiting_ = false;
    int lostRun_ = 0;
    // The run's first codes as they came, LostRunsKept runs of one code at most, the last of
    // which is lastLost_.
    std::string lostBytes_;
    int lostRuns_ = 0;
    ChipCode lastLost_;
    int callsWithoutSound_ = 0;
    std::deque<int> soundsPlayed_;
    std::vector<ChipActivity> activity_;
};
