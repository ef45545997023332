// SPDX-License-Identifier: GPL-3.0-or-later
#include "chipsound/ChipSoundStream.h"

#include "chipsound/EffectSound.h"
#include "codes/SpeechLengths.h"

#include <algorithm>
#include <limits>

namespace {

// A run of consecutive speech sounds is said in groups: its first sound on its own (with the
// next as its context), so that the first sound of a phrase is made as soon as the next is
// known; the next few, which must be known while the first plays; then groups of RunLimit,
// enough context for each. The groups fall where the sounds are, never where the bytes
// happened to arrive, so that the live chip says a phrase as the whole stream known at once
// says it.
constexpr std::size_t SecondGroup = 3;
constexpr std::size_t RunLimit = 12;

// A cut fades out over 3 ms, so a stop does not click.
constexpr std::size_t CutFade = 64;

constexpr std::size_t Never = std::numeric_limits<std::size_t>::max();

bool IsSpeechActivity(const ChipActivity& activity) {
    return activity.What == ChipActivity::Kind::Sound && IsSpeechCode(activity.Code);
}

std::size_t GroupOf(std::size_t inRun) {
    if (inRun == 0)
        return 0;
    if (inRun <= SecondGroup)
        return 1;
    return 2 + (inRun - 1 - SecondGroup) / RunLimit;
}

ChipDuration ChipTimeOf(std::size_t sample) {
    return ChipDuration(static_cast<long long>(sample) * 1'000'000 / PcmSampleRate);
}

} // namespace

PlayedSound PlayedSoundOf(const ChipActivity& activity) {
    PlayedSound sound;
    sound.code = activity.What == ChipActivity::Kind::Sound ? activity.Code : 0;
    sound.samples = SamplesFor(activity.Length());
    sound.pitch = activity.Voice.Pitch;
    sound.bend = activity.Voice.Bend;
    sound.level =
        LevelOfVolume(activity.Voice.Volume) * (activity.Modifiers.Soft ? SoftLevel : 1.0);
    return sound;
}

ChipSoundStream::ChipSoundStream(SpeechEngine& engine) : speech_(engine) {}

void ChipSoundStream::Append(const ChipActivity& activity, bool foreseen) {
    Item item;
    item.activity = activity;
    item.foreseen = foreseen;
    const Item* previous = items_.empty() ? nullptr : &items_.back();
    // A sound that follows the one before it without a break is placed from where their
    // stretch of sound began, not on the chip's clock: its span in samples is then the same
    // however far into the chip's time the stretch began (a live chip's time runs from its
    // start, wav's from the phrase's first byte), and the stretch keeps its length.
    if (previous && previous->activity.At + previous->activity.Length() == activity.At &&
        (foreseen || previous->end >= position_)) {
        item.stretchAt = previous->stretchAt;
        item.stretchStart = previous->stretchStart;
        item.start = previous->end;
        item.end = item.stretchStart + SamplesFor(activity.At + activity.Length() - item.stretchAt);
    } else {
        item.start = SamplesFor(activity.At) + offset_;
        // A sound that starts where samples have been made already (over the synthesizer,
        // which is made ahead) starts after them: it and what follows it are that much later.
        if (!foreseen && item.start < position_) {
            offset_ += position_ - item.start;
            item.start = position_;
        }
        item.stretchAt = activity.At;
        item.stretchStart = item.start;
        item.end = item.start + SamplesFor(activity.Length());
    }
    if (item.end == item.start || (previous && item.start < previous->end))
        return;
    if (IsSpeechActivity(item.activity) && previous && IsSpeechActivity(previous->activity) &&
        previous->end == item.start)
        item.inRun = previous->inRun + 1;
    items_.push_back(std::move(item));
}

void ChipSoundStream::DropForeseen() {
    while (!items_.empty() && items_.back().foreseen)
        items_.pop_back();
}

void ChipSoundStream::Take(std::span<const ChipActivity> activity) {
    for (const ChipActivity& done : activity) {
        switch (done.What) {
        case ChipActivity::Kind::Sound:
        case ChipActivity::Kind::Pause:
        case ChipActivity::Kind::Delay: {
            const auto foreseen = std::find_if(items_.begin(), items_.end(),
                                               [](const Item& item) { return item.foreseen; });
            // Played as foreseen: what was made ahead for it stands.
            if (foreseen != items_.end() && foreseen->activity == done) {
                foreseen->foreseen = false;
                break;
            }
            DropForeseen();
            Append(done, false);
            break;
        }
        case ChipActivity::Kind::RegisterWrite:
            writes_.push_back({SamplesFor(done.At) + offset_, done.Number, done.Value});
            break;
        case ChipActivity::Kind::Stop:
            Cut(done.At);
            stopped_ = true;
            break;
        default:
            // A reset only changes the voice that the sounds after it tell; memory writes
            // are not heard.
            break;
        }
    }
}

void ChipSoundStream::Foresee(std::span<const ChipActivity> coming) {
    // What is foreseen again as before keeps what was made for it.
    std::size_t first = 0;
    while (first < items_.size() && !items_[first].foreseen)
        ++first;
    std::size_t kept = first;
    std::size_t next = 0;
    for (; next < coming.size(); ++next) {
        if (!IsPlayed(coming[next].What))
            continue;
        if (kept < items_.size() && items_[kept].activity == coming[next])
            ++kept;
        else
            break;
    }
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(kept), items_.end());
    for (; next < coming.size(); ++next)
        if (IsPlayed(coming[next].What))
            Append(coming[next], true);
}

void ChipSoundStream::Cut(ChipDuration at) {
    const std::size_t cut = SamplesFor(at) + offset_;
    while (!items_.empty() && items_.back().start >= cut)
        items_.pop_back();
    if (!items_.empty() && items_.back().end > cut) {
        Item& item = items_.back();
        item.end = cut;
        if (item.rendered) {
            item.samples.resize(item.end - item.start);
            const std::size_t fade = std::min(CutFade, item.samples.size());
            for (std::size_t i = 0; i < fade; ++i) {
                std::int16_t& sample = item.samples[item.samples.size() - fade + i];
                sample = static_cast<std::int16_t>(sample * static_cast<double>(fade - i) /
                                                   static_cast<double>(fade + 1));
            }
        }
    }
    position_ = std::min(position_, cut);
}

bool ChipSoundStream::TakeStopped() {
    const bool stopped = stopped_;
    stopped_ = false;
    return stopped;
}

ChipDuration ChipSoundStream::Position() const {
    return ChipTimeOf(position_ - std::min(offset_, position_));
}

bool ChipSoundStream::Sounding() const {
    return bank_.Sounding() || !writes_.empty() ||
           std::any_of(items_.begin(), items_.end(),
                       [&](const Item& item) { return item.end > position_; });
}

bool ChipSoundStream::ContinuesRun(std::size_t index) const {
    return index > 0 && index < items_.size() && items_[index].inRun > 0;
}

std::optional<ChipSoundStream::SpeechWait> ChipSoundStream::SpeechAwaitingContext() const {
    std::size_t index = 0;
    while (index < items_.size() && items_[index].end <= position_)
        ++index;
    if (index == items_.size() || items_[index].rendered ||
        !IsSpeechActivity(items_[index].activity))
        return std::nullopt;
    // The group is known whole once something is known after its last sound: the next
    // group's first, or whatever ends the run.
    const std::size_t group = GroupOf(items_[index].inRun);
    std::size_t after = index + 1;
    while (ContinuesRun(after) && GroupOf(items_[after].inRun) == group)
        ++after;
    if (after < items_.size())
        return std::nullopt;
    return SpeechWait{ChipTimeOf(items_[index].start - std::min(offset_, items_[index].start)),
                      index > 0 && items_[index - 1].end == items_[index].start};
}

void ChipSoundStream::RenderItem(std::size_t index) {
    Item& item = items_[index];
    const PlayedSound sound = PlayedSoundOf(item.activity);
    const std::size_t span = item.end - item.start;
    if (!IsSpeechCode(sound.code)) {
        item.samples = IsSoundEffect(sound.code) ? RenderEffect(sound.code, span, sound.level)
                                                 : PcmSamples(span, 0);
        item.rendered = true;
        return;
    }
    // This sound and the rest of its group that is known and not made yet.
    const std::size_t group = GroupOf(item.inRun);
    std::size_t end = index + 1;
    while (ContinuesRun(end) && !items_[end].rendered && GroupOf(items_[end].inRun) == group)
        ++end;
    // Said between its neighbours, which are cut away again.
    const bool before = ContinuesRun(index);
    const bool after = ContinuesRun(end);
    std::vector<SpeechSound> said;
    const auto add = [&](const Item& one) {
        const PlayedSound played = PlayedSoundOf(one.activity);
        said.push_back({played.code, one.end - one.start, played.pitch, played.bend, played.level});
    };
    if (before)
        add(items_[index - 1]);
    for (std::size_t i = index; i < end; ++i)
        add(items_[i]);
    if (after)
        add(items_[end]);
    const PcmSamples samples = speech_.Render(said);
    std::size_t at = before ? said.front().samples : 0;
    for (std::size_t i = index; i < end; ++i) {
        Item& one = items_[i];
        const std::size_t length = one.end - one.start;
        one.samples.assign(samples.begin() + static_cast<std::ptrdiff_t>(at),
                           samples.begin() + static_cast<std::ptrdiff_t>(at + length));
        one.rendered = true;
        at += length;
    }
}

void ChipSoundStream::ApplyWritesUpTo(std::size_t at) {
    while (!writes_.empty() && writes_.front().at <= at) {
        bank_.WriteRegister(writes_.front().number, writes_.front().value);
        writes_.pop_front();
    }
}

PcmSamples ChipSoundStream::Render(ChipDuration known, ChipDuration until) {
    PcmSamples out;
    for (;;) {
        const std::size_t target = SamplesFor(until) + offset_;
        const std::size_t knownAt = SamplesFor(known) + offset_;
        if (position_ >= target)
            break;
        // One finished sound stays, as the context of the next.
        while (items_.size() >= 2 && items_[1].end <= position_)
            items_.pop_front();
        ApplyWritesUpTo(position_);
        const std::size_t nextWrite = writes_.empty() ? Never : writes_.front().at;
        std::size_t index = 0;
        while (index < items_.size() && items_[index].end <= position_)
            ++index;
        const bool found = index < items_.size();
        const std::size_t before = out.size();
        if (found && items_[index].start <= position_) {
            if (!items_[index].rendered)
                RenderItem(index);
            const Item& item = items_[index];
            const std::size_t end = std::min({item.end, target, nextWrite});
            out.insert(out.end(),
                       item.samples.begin() + static_cast<std::ptrdiff_t>(position_ - item.start),
                       item.samples.begin() + static_cast<std::ptrdiff_t>(end - item.start));
            bank_.MixInto(out.data() + before, end - position_);
            position_ = end;
            continue;
        }
        const std::size_t nextStart = found ? items_[index].start : Never;
        if (bank_.Sounding()) {
            const std::size_t end = std::min({nextStart, target, nextWrite});
            out.insert(out.end(), end - position_, std::int16_t{0});
            bank_.MixInto(out.data() + before, end - position_);
            position_ = end;
            continue;
        }
        // Nothing sounds here: the time up to the next thing known is skipped, and a delay
        // taken on over the synthesizer ends.
        if (!found && writes_.empty() && offset_ > 0) {
            offset_ = 0;
            continue;
        }
        const std::size_t next = std::min({nextStart, nextWrite, std::max(knownAt, position_)});
        if (next <= position_)
            break;
        position_ = std::min(next, target);
    }
    return out;
}

PcmSamples ChipSoundStream::RenderAll() {
    std::size_t end = position_;
    for (const Item& item : items_)
        end = std::max(end, item.end);
    for (const RegisterWrite& write : writes_)
        end = std::max(end, write.at);
    const ChipDuration last = ChipTimeOf(end - std::min(offset_, end)) + ChipDuration(1);
    // The sample of the last chip time rounds down: one microsecond more reaches it.
    return Render(last, last);
}
