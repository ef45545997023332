#include "app/WavSubcommand.h"

#include "app/Subcommands.h"
#include "chip/ChipSoundStream.h"
#include "chip/PacedFeed.h"
#include "chip/WavFile.h"
#include "platform/AtomicFile.h"
#include "platform/ExitOnSignal.h"
#include "platform/LineRate.h"
#include "platform/SpeechEngine.h"

#include <algorithm>
#include <ostream>

namespace {

// A phrase that never ends (one that calls itself) is written up to this long.
constexpr auto LongestWav = std::chrono::minutes(10);

} // namespace

int WriteChipWav(const std::string& codes, const std::string& file, std::ostream& out,
                 std::ostream& err) {
    // A phrase may take long to render and its file long to write: a signal ends it as it
    // ends a send, and never leaves a half-written temporary file beside the WAV.
    ExitOnSignal ending;
    const std::vector<ChipActivity> played = PlayedOnFreshChip(codes, DefaultBaudRate, LongestWav);
    ChipSoundStream stream(SpeechEngine::Shared());
    stream.Take(played);
    const PcmSamples samples = stream.RenderAll();
    const std::string bytes = WavBytes(samples);
    if (file == "-") {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        return SubcommandDone;
    }
    std::string failure;
    if (!WriteFileAtomically(file, bytes, &failure, [&ending](const std::filesystem::path& name) {
            ending.RemoveOnSignal(name);
        })) {
        err << "tellomat wav: " << file << " cannot be written: " << failure << "\n";
        return SubcommandFailed;
    }
    return SubcommandDone;
}
