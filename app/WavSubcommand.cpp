#include "app/WavSubcommand.h"

#include "app/SpeechNeeded.h"
#include "app/Subcommands.h"
#include "chip/ChipSoundStream.h"
#include "chip/PacedFeed.h"
#include "chip/WavFile.h"
#include "platform/AtomicFile.h"
#include "platform/LineRate.h"
#include "platform/SpeechEngine.h"

#include <algorithm>
#include <ostream>

namespace {

// A phrase that never ends (one that calls itself) is written up to this long.
constexpr auto LongestWav = std::chrono::minutes(10);

} // namespace

int WriteChipWav(const std::string& codes, const std::string& file, std::ostream& err) {
    const std::vector<ChipActivity> played = PlayedOnFreshChip(codes, DefaultBaudRate, LongestWav);
    if (const std::string missing = SpeechMissingFor(played); !missing.empty()) {
        err << "tellomat wav: " << missing << "\n";
        return SubcommandFailed;
    }
    ChipSoundStream stream(SpeechEngine::Shared());
    stream.Take(played);
    const PcmSamples samples = stream.RenderAll();
    std::string failure;
    if (!WriteFileAtomically(file, WavBytes(samples), &failure)) {
        err << "tellomat wav: " << file << " cannot be written: " << failure << "\n";
        return SubcommandFailed;
    }
    return SubcommandDone;
}
