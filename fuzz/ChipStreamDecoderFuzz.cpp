// SPDX-License-Identifier: GPL-3.0-or-later
// The chip's byte-stream decoder: a stream fed byte by byte and fed in chunks gives the same
// events, and the events' bytes, one after the other, are the stream up to what is still
// half received. The first byte of the input sets the chunk sizes.
#include "chipmodel/ChipStreamDecoder.h"
#include "fuzz/FuzzSupport.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const unsigned chunking = data[0];
    const std::string_view stream = InputBytes(data + 1, size - 1);

    ChipStreamDecoder byteByByte;
    for (char c : stream)
        byteByByte.feed(static_cast<std::uint8_t>(c));

    ChipStreamDecoder inChunks;
    std::vector<DecodedEvent> chunkEvents;
    std::size_t at = 0;
    for (unsigned n = 0; at < stream.size(); ++n) {
        const std::size_t length =
            std::min<std::size_t>(stream.size() - at, 1 + (chunking * (n + 1)) % 23);
        inChunks.feed(std::string(stream.substr(at, length)));
        at += length;
        // Taking the events part way must not change what follows.
        if (n % 3 == 0)
            for (DecodedEvent& event : inChunks.TakeDecoded())
                chunkEvents.push_back(std::move(event));
    }
    for (DecodedEvent& event : inChunks.TakeDecoded())
        chunkEvents.push_back(std::move(event));

    FUZZ_CHECK(byteByByte.Decoded() == chunkEvents);
    FUZZ_CHECK(byteByByte.Idle() == inChunks.Idle());

    std::string heard;
    std::vector<ChipEvent> events;
    for (const DecodedEvent& decoded : chunkEvents) {
        heard += decoded.Bytes;
        events.push_back(decoded.Event);
    }
    FUZZ_CHECK(stream.starts_with(heard));
    FUZZ_CHECK(byteByByte.Idle() == (heard.size() == stream.size()));
    FUZZ_CHECK(DecodeChipStream(std::string(stream)) == events);
    return 0;
}
