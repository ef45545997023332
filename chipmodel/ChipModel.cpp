// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipmodel/ChipModel.h"

#include "chipfacts/ChipCodes.h"
#include "chipfacts/VoiceControls.h"

#include <algorithm>

namespace {

// Enough of the sounds played for a test or a look back; older ones are forgotten.
constexpr std::size_t SoundsRemembered = 4096;

// Buffer adds this size and NextCode subtracts it, so both must use the same measure for
// BufferedBytes to return to 0 when the buffer is empty.
int SizeOf(const ChipCode& code) {
    return code.Parameter >= 0 ? 2 : 1;
}

} // namespace

ChipModel::ChipModel() {
    state_.Memory.fill(0xFF);
}

// Moves the bytes out of the decoded event, so a caller that still needs them must read them
// first; the event's numbers stay usable.
void ChipModel::Heard(DecodedEvent& decoded) {
    ChipActivity heard;
    heard.What = ChipActivity::Kind::Heard;
    heard.Event = decoded.Event.What;
    heard.Number = decoded.Event.Number;
    heard.Value = decoded.Event.Value;
    heard.Bytes = std::move(decoded.Bytes);
    Tell(std::move(heard));
}

// Stamps the activity with the current chip time, so it must be called before the clock moves on.
// Were ActivityKept 100, the call that finds 200 entries would drop 101, keep 99 and add the new
// one to make 100.
void ChipModel::Tell(ChipActivity activity) {
    activity.At = now_;
    // The oldest are dropped a batch at a time, so that each costs nothing alone; a take
    // returns the ActivityKept newest.
    if (activity_.size() >= 2 * ActivityKept)
        activity_.erase(activity_.begin(),
                        activity_.end() - static_cast<std::ptrdiff_t>(ActivityKept) + 1);
    activity_.push_back(std::move(activity));
}

// Must run before the modifiers are cleared, since it copies them as they stand. The repeats
// passed in are the further playings after the first: 2 is told as 3.
void ChipModel::TellPlayed(ChipActivity::Kind kind, const ChipCode& code, ChipDuration length,
                           int repeats, int phrase) {
    ChipActivity played;
    played.What = kind;
    played.Code = code.Code;
    played.Value = code.Parameter;
    played.Duration = length;
    played.Repeats = repeats + 1;
    played.Voice = state_.Voice;
    played.Modifiers = state_.Modifiers;
    played.Phrase = phrase;
    Tell(std::move(played));
}

std::vector<ChipActivity> ChipModel::TakeActivity() {
    std::vector<ChipActivity> taken;
    taken.swap(activity_);
    if (taken.size() > ActivityKept)
        taken.erase(taken.begin(), taken.end() - static_cast<std::ptrdiff_t>(ActivityKept));
    return taken;
}

void ChipModel::Receive(const std::string& bytes) {
    for (const char c : bytes)
        Receive(static_cast<std::uint8_t>(c));
}

// Events are acted on before the next byte is fed, so a command takes effect ahead of whatever
// follows it on the line.
void ChipModel::Receive(std::uint8_t byte) {
    decoder_.feed(byte);
    decoder_.TakeDecoded(decoded_);
    for (DecodedEvent& decoded : decoded_)
        Act(decoded);
}

void ChipModel::LineSilent() {
    decoder_.EndHalfRead();
    decoder_.TakeDecoded(decoded_);
    for (DecodedEvent& decoded : decoded_)
        Act(decoded);
}

// Called before the next activity from the line is told, so that the loss stands ahead of it in
// the list. The swap leaves lostBytes_ empty for the next overrun.
void ChipModel::ReportLoss() {
    if (lostRun_ == 0)
        return;
    ChipActivity overrun;
    overrun.What = ChipActivity::Kind::Overrun;
    overrun.Number = lostRun_;
    overrun.Bytes.swap(lostBytes_);
    Tell(std::move(overrun));
    lostRun_ = 0;
    lostRuns_ = 0;
}

void ChipModel::LineQuiet() {
    ReportLoss();
}

// Only sounds queue in the buffer. Everything else acts at once, ahead of codes still waiting, and
// is told as heard before its effect is.
void ChipModel::Act(DecodedEvent& decoded) {
    const ChipEvent& event = decoded.Event;
    if (event.What == ChipEvent::Kind::Sound) {
        Buffer(decoded);
        return;
    }
    ReportLoss();
    Heard(decoded);
    switch (event.What) {
    case ChipEvent::Kind::MemoryByteWrite:
        // A number outside the memory is still told as heard, but stores nothing and tells no
        // write.
        if (event.Number >= 0 && event.Number < ChipMemorySize) {
            state_.Memory[static_cast<std::size_t>(event.Number)] =
                static_cast<std::uint8_t>(event.Value);
            Tell({.What = ChipActivity::Kind::MemoryWrite,
                  .Value = event.Value,
                  .Number = event.Number});
        }
        break;
    case ChipEvent::Kind::RegisterWrite:
        if (event.Number >= 0 && event.Number < ChipRegisterCount) {
            state_.Registers[static_cast<std::size_t>(event.Number)] = event.Value;
            Tell({.What = ChipActivity::Kind::RegisterWrite,
                  .Value = event.Value,
                  .Number = event.Number});
        }
        break;
    case ChipEvent::Kind::CommandR:
        state_.CodesPlayedAtStop = state_.CodesPlayed;
        Stop();
        Tell({.What = ChipActivity::Kind::Stop});
        break;
    default:
        break;
    }
}

void ChipModel::Buffer(DecodedEvent& decoded) {
    const ChipCode code{decoded.Event.Number, decoded.Event.Value};
    const int size = SizeOf(code);
    // A code goes in whole or not at all: with 63 bytes held, a one-byte code fits, but one with a
    // parameter would make 65 and is lost.
    if (state_.BufferedBytes + size > InputBufferSize) {
        lostRun_ += size;
        // Past the runs kept, only the count goes on.
        const bool sameRun = lostRuns_ > 0 && code == lastLost_;
        // The seventeenth run raises the count to the limit, so only its first code adds bytes.
        if (lostRuns_ < ChipActivity::LostRunsKept) {
            if (!sameRun) {
                ++lostRuns_;
                lastLost_ = code;
            }
            lostBytes_ += decoded.Bytes;
        }
        state_.BytesLost += size;
        return;
    }
    ReportLoss();
    Heard(decoded);
    buffer_.push_back(code);
    state_.BufferedBytes += size;
    // A chip with nothing to do starts on it at once.
    Advance({});
}

// Drops all that is queued, playing or pending, but keeps the voice settings, memory and
// registers. The buffer and its byte count must be cleared together.
void ChipModel::Stop() {
    buffer_.clear();
    state_.BufferedBytes = 0;
    phrases_.clear();
    playing_.reset();
    waiting_ = false;
    state_.Modifiers = {};
}

std::optional<ChipCode> ChipModel::Playing() const {
    if (!playing_)
        return std::nullopt;
    return playing_->Code;
}

// -1 means either that nothing plays or that the sound came from the input buffer; Playing tells
// the two apart.
int ChipModel::PlayingPhrase() const {
    return playing_ ? playing_->Phrase : -1;
}

// Counts the current playing only, not the repeats to come: 130 ms into a 100 ms sound played
// three times, 70 ms are left.
std::optional<ChipDuration> ChipModel::PlayingLeft() const {
    if (!playing_)
        return std::nullopt;
    return playing_->Left;
}

ChipPlayState ChipModel::PlayState() const {
    if (waiting_)
        return {.What = ChipPlayState::Doing::Waiting};
    if (!playing_)
        return {};
    return {
        .What = ChipPlayState::Doing::Playing, .Code = playing_->Code, .Phrase = playing_->Phrase};
}

// Spends the time piece by piece. Given 200 ms and a 90 ms sound with one repeat left, it plays 90
// and 90, then starts the next code with 20 ms to go. With no time at all it still starts codes
// until one takes time.
void ChipModel::AdvancePast(ChipDuration time) {
    for (;;) {
        if (playing_) {
            const ChipDuration step = std::min(time, playing_->Left);
            playing_->Left -= step;
            // The clock moves with each piece, so what Start tells next carries the exact moment
            // the last sound ended.
            now_ += step;
            time -= step;
            if (playing_->Left > ChipDuration{})
                return;
            if (playing_->RepeatsLeft > 0) {
                --playing_->RepeatsLeft;
                playing_->Left = playing_->Length;
                continue;
            }
            playing_.reset();
            continue;
        }
        std::optional<ChipCode> next;
        if (!waiting_)
            next = NextCode();
        if (!next) {
            now_ += time;
            return;
        }
        Start(*next);
    }
}

// Stored phrases come before the buffer, the innermost first. When one ends, the phrase below goes
// on from its own saved offset.
std::optional<ChipCode> ChipModel::NextCode() {
    while (!phrases_.empty()) {
        PhraseFrame& frame = phrases_.back();
        // The offset is tested first because it guards the memory read after it.
        if (frame.Offset >= ChipMemorySize ||
            state_.Memory[static_cast<std::size_t>(frame.Offset)] == PhraseTerminator) {
            EndPhrase();
            continue;
        }
        ChipCode code{state_.Memory[static_cast<std::size_t>(frame.Offset++)], -1};
        if (CodeTakesParameter(code.Code)) {
            // A parameter cut off by the end of the memory ends the phrase with it.
            if (frame.Offset >= ChipMemorySize) {
                EndPhrase();
                continue;
            }
            // The parameter is taken whatever its value, so a byte equal to PhraseTerminator does
            // not end the phrase here.
            code.Parameter = state_.Memory[static_cast<std::size_t>(frame.Offset++)];
        }
        return code;
    }
    if (buffer_.empty())
        return std::nullopt;
    const ChipCode code = buffer_.front();
    buffer_.pop_front();
    // Room is freed when a code is taken out, not when it has finished playing.
    state_.BufferedBytes -= SizeOf(code);
    return code;
}

void ChipModel::EndPhrase() {
    phrases_.pop_back();
}

ChipDuration ChipModel::SoundLength(int code) const {
    const SoundKind kind = KindOfCode(code);
    ChipDuration length = BaseLength(code);
    // The default speed plays a sound at its own length; speed 0 nearly doubles it.
    constexpr int DefaultSpeed = VoiceControlOf(VoiceSettingIndex::Speed).defaultValue;
    // At speed 127 the factor is 228/241, so 100 ms become about 95. Multiplying comes first
    // because 228/241 in whole numbers is 0.
    if (IsAllophone(kind))
        length = length * (2 * DefaultSpeed) / (DefaultSpeed + state_.Voice.Speed);
    return Modified(length);
}

// The modifiers stack: fast and stress turn 90 ms into 60, then 72. Soft and repeat leave the
// length alone.
ChipDuration ChipModel::Modified(ChipDuration length) const {
    if (state_.Modifiers.Fast)
        length = length * 2 / 3;
    if (state_.Modifiers.Slow)
        length = length * 2;
    if (state_.Modifiers.Stress)
        length = length * 6 / 5;
    if (state_.Modifiers.Relax)
        length = length * 9 / 10;
    return length;
}

void ChipModel::StartPhrase(int code, int phrase) {
    if (phrase < 0 || phrase >= PhraseCount) {
        Tell({.What = ChipActivity::Kind::NoSuchPhrase, .Code = code, .Value = phrase});
        return;
    }
    // The memory's first bytes serve as a table: the byte at the phrase's number is the offset
    // where its codes start.
    const int start = state_.Memory[static_cast<std::size_t>(phrase)];
    if (start == EmptyPhraseEntry)
        return;
    // CALL inside a stored phrase leaves it for good: the called phrase takes its place.
    if (code == CallCode && !phrases_.empty()) {
        // Replacing a frame never deepens the stack, so NestingLimit cannot end phrases that call
        // each other in a circle. Without this count AdvancePast would loop forever with no time
        // passing. A sound or delay sets it back to 0, so a circle that plays something may go on.
        if (++callsWithoutSound_ >= CallChainLimit) {
            Tell({.What = ChipActivity::Kind::CallChainEnded, .Code = code, .Value = phrase});
            phrases_.clear();
            callsWithoutSound_ = 0;
            return;
        }
        // Only the top frame is replaced; a phrase that played the calling one still resumes
        // afterwards.
        phrases_.back() = {phrase, start};
        return;
    }
    if (static_cast<int>(phrases_.size()) >= NestingLimit) {
        Tell({.What = ChipActivity::Kind::NestedTooDeep, .Code = code, .Value = phrase});
        return;
    }
    phrases_.push_back({phrase, start});
}

void ChipModel::Start(const ChipCode& code) {
    ++state_.CodesPlayed;
    // Even a phrase's last sound finds its frame here, since the terminator is read only when the
    // next code is wanted.
    const int phrase = phrases_.empty() ? -1 : phrases_.back().Phrase;
    const SoundKind kind = KindOfCode(code.Code);
    const int value = code.Parameter;
    // Cases that leave playing_ empty take no chip time, so AdvancePast goes straight on to the
    // next code. Modifiers thus gather until a sound, pause or delay uses them.
    switch (code.Code) {
    case FastCode:
        state_.Modifiers.Fast = true;
        return;
    case SlowCode:
        state_.Modifiers.Slow = true;
        return;
    case StressCode:
        state_.Modifiers.Stress = true;
        return;
    case RelaxCode:
        state_.Modifiers.Relax = true;
        return;
    case SoftCode:
        state_.Modifiers.Soft = true;
        return;
    case RepeatCode:
        state_.Modifiers.Repeat = value;
        return;
    case WaitCode:
        waiting_ = true;
        return;
    case VolumeCode:
        state_.Voice.Volume = value;
        return;
    case SpeedCode:
        state_.Voice.Speed = value;
        return;
    case PitchCode:
        state_.Voice.Pitch = value;
        return;
    case BendCode:
        state_.Voice.Bend = value;
        return;
    case PCtrlCode:
        state_.OutputControl = value;
        return;
    case POutCode:
        state_.OutputState = value;
        return;
    case CallCode:
    case PlayCode:
        StartPhrase(code.Code, value);
        return;
    case DelayCode: {
        // The parameter counts steps of 10 ms: 50 gives 500 ms, or about 333 with fast.
        const ChipDuration length = Modified(std::chrono::milliseconds(10 * value));
        // Further playings after the first: a repeat of 0 or 1 gives 0, a repeat of 3 gives 2.
        const int repeats = std::max(state_.Modifiers.Repeat, 1) - 1;
        TellPlayed(ChipActivity::Kind::Delay, code, length, repeats, phrase);
        state_.Modifiers = {};
        callsWithoutSound_ = 0;
        playing_ = Sound{code, length, phrase, repeats, length};
        return;
    }
    // The queued codes and open phrases stay, so playing goes on with the default voice.
    case ResetCode:
        state_.Voice = {};
        state_.Modifiers = {};
        Tell({.What = ChipActivity::Kind::Reset});
        return;
    default:
        break;
    }
    // An unknown code leaves the modifiers pending for the next sound.
    if (kind == SoundKind::Unknown)
        return;
    const ChipDuration length = SoundLength(code.Code);
    const int repeats = std::max(state_.Modifiers.Repeat, 1) - 1;
    TellPlayed(kind == SoundKind::Pause ? ChipActivity::Kind::Pause : ChipActivity::Kind::Sound,
               code, length, repeats, phrase);
    state_.Modifiers = {};
    callsWithoutSound_ = 0;
    // Noted once however often it repeats; pauses are included, delays are not.
    soundsPlayed_.push_back(code.Code);
    if (soundsPlayed_.size() > SoundsRemembered)
        soundsPlayed_.pop_front();
    playing_ = Sound{code, length, phrase, repeats, length};
}
