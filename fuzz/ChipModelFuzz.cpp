// SPDX-License-Identifier: GPL-3.0-or-later
// The virtual chip's model: a stream received byte by byte and received in chunks, with chip
// time passing at the same moments, leaves the chip in the same state with the same notes;
// whatever it is sent (memory writes making stored phrases that play and call each other,
// WAIT, overruns), it never holds more than its buffer and every Advance returns. The first
// byte of the input sets the chunk sizes and how much time passes between chunks.
#include "chipmodel/ChipModel.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>

namespace {

struct Chips {
    ChipModel byteByByte;
    ChipModel inChunks;
};

bool SameState(const ChipModel& a, const ChipModel& b) {
    return a.Memory() == b.Memory() && a.Registers() == b.Registers() && a.Voice() == b.Voice() &&
           a.Modifiers() == b.Modifiers() && a.Buffered() == b.Buffered() &&
           a.Playing() == b.Playing() && a.Waiting() == b.Waiting() &&
           a.BytesLost() == b.BytesLost() && a.CodesPlayed() == b.CodesPlayed() &&
           a.Now() == b.Now() && a.OutputControl() == b.OutputControl() &&
           a.OutputState() == b.OutputState();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const unsigned chunking = data[0];
    const std::string_view stream = InputBytes(data + 1, size - 1);

    Chips chips;
    std::size_t at = 0;
    for (unsigned n = 0; at < stream.size(); ++n) {
        const std::size_t length =
            std::min<std::size_t>(stream.size() - at, 1 + (chunking * (n + 1)) % 29);
        const std::string chunk(stream.substr(at, length));
        for (const char c : chunk)
            chips.byteByByte.Receive(static_cast<std::uint8_t>(c));
        chips.inChunks.Receive(chunk);
        at += length;
        const auto time = std::chrono::milliseconds((chunking + n * 37) % 400);
        chips.byteByByte.Advance(time);
        chips.inChunks.Advance(time);
        FUZZ_CHECK(chips.inChunks.BufferedBytes() <= ChipModel::InputBufferSize);
        FUZZ_CHECK(chips.inChunks.BufferedBytes() >= 0);
    }
    chips.byteByByte.LineQuiet();
    chips.inChunks.LineQuiet();
    FUZZ_CHECK(SameState(chips.byteByByte, chips.inChunks));
    FUZZ_CHECK(chips.byteByByte.TakeActivity() == chips.inChunks.TakeActivity());
    // Whatever was stored, the chip plays out in bounded time.
    for (int i = 0; i < 1000 && (chips.inChunks.Playing() || !chips.inChunks.Buffered().empty());
         ++i)
        chips.inChunks.Advance(std::chrono::seconds(10));
    return 0;
}
