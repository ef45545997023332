// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/WavSubcommand.h"

#include "chipfacts/LineRates.h"
#include "chipmodel/PacedFeed.h"
#include "chipsound/ChipSoundStream.h"
#include "chipsound/WavFile.h"
#include "cli/SpeechNeeded.h"
#include "cli/Subcommands.h"
#include "files/AtomicFile.h"
#include "signals/ExitOnSignal.h"
#include "speech/SpeechEngine.h"
#include "virtualchip/ChipMemoryFile.h"

#include <algorithm>
#include <ostream>

namespace {

// A phrase is written whole however long it is; one that never ends (it calls itself) is
// cut after this much chip time, or where a WAV file can count no more samples, whichever
// comes first (at the chip's sample rate a day fits).
constexpr auto LongestWav = std::chrono::hours(24);

} // namespace

int WriteChipWav(const std::string& codes, const std::string& file,
                 const std::filesystem::path& chipMemory, std::ostream& out, std::ostream& err) {
    // A phrase may take long to render and its file long to write: a signal ends it as it
    // ends a send, and never leaves a half-written temporary file beside the WAV.
    ExitOnSignal ending;
    bool cutInTime = false;
    // The virtual chip's memory as it stands, so that PLAY and CALL find its stored phrases.
    const std::optional<ChipMemory> memory =
        chipMemory.empty() ? std::nullopt : ReadChipMemory(chipMemory);
    const std::vector<ChipActivity> played = PlayedOnFreshChip(
        codes, DefaultBaudRate, LongestWav, &cutInTime, memory ? &*memory : nullptr);
    if (const std::string missing = SpeechMissingFor(played); !missing.empty()) {
        err << "tellomat wav: " << missing << "\n";
        return SubcommandFailed;
    }
    ChipSoundStream stream(SpeechEngine::Shared());
    stream.Take(played);
    const PcmSamples samples = stream.RenderAll();
    if (samples.empty()) {
        err << "tellomat wav: the phrase plays nothing\n";
        return SubcommandFailed;
    }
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
    if (samples.size() > MostWavSamples) {
        err << "tellomat wav: the phrase is longer than a WAV file can hold; " << file
            << " ends at its 4 GiB\n";
        return SubcommandFailed;
    }
    if (cutInTime) {
        err << "tellomat wav: the phrase still plays after "
            << std::chrono::duration_cast<std::chrono::hours>(LongestWav).count()
            << " hours of chip time (it may call itself); " << file << " ends there\n";
        return SubcommandFailed;
    }
    return SubcommandDone;
}
