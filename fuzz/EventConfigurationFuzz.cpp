// SPDX-License-Identifier: GPL-3.0-or-later
// The event configuration from any settings file: it reads into settings whose nineteen bytes
// keep their fixed bits and whose SCP write decodes back to those bytes. On the settings text
// in memory: the file's own reading and writing are the profile file target's, and a file a
// run would cost far more than the work looked at here. Saving and reading again is the event
// settings target's.
#include "chipmodel/ChipStreamDecoder.h"
#include "eeprom/EepromSettings.h"
#include "eeprom/EventConfiguration.h"
#include "files/ProfileFile.h"
#include "files/SettingsFile.h"
#include "fuzz/FuzzSupport.h"
#include "link/ScpStrings.h"

#include <string_view>

namespace {

void CheckBytes(const EventConfigurationBytes& bytes) {
    FUZZ_CHECK((bytes.PowerUpEvent & PowerUpFixedBits) == PowerUpFixedBits);
    FUZZ_CHECK((bytes.Configuration238 & Configuration238FixedBits) == Configuration238FixedBits);
    FUZZ_CHECK((bytes.Configuration239 & Configuration239FixedBits) == Configuration239FixedBits);

    const std::string write = EventConfigurationWrite(bytes);
    FUZZ_CHECK(write.size() == 244);
    std::vector<int> stored(256, -1);
    for (const ChipEvent& event : DecodeChipStream(write))
        if (event.What == ChipEvent::Kind::MemoryByteWrite)
            stored[static_cast<std::size_t>(event.Number)] = event.Value;
    for (int row = 0; row < InputEventCount; ++row)
        FUZZ_CHECK(stored[static_cast<std::size_t>(EventOffset(row))] ==
                   bytes.Events[static_cast<std::size_t>(row)]);
    FUZZ_CHECK(stored[237] == bytes.PowerUpEvent);
    FUZZ_CHECK(stored[238] == bytes.Configuration238);
    FUZZ_CHECK(stored[239] == bytes.Configuration239);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content = InputBytes(data, size);
    const EventSettings loaded =
        ReadEventSettings(SettingsFile::Snapshot(ProfileSnapshot::OfContent(content)));
    for (const EventRow& row : loaded.Rows)
        for (int value : {row.Play, row.Clear, row.Restart, row.Interrupt})
            FUZZ_CHECK(value == Unticked || value == Ticked || value == Greyed);
    const EventConfigurationBytes bytes = EncodeEventConfiguration(loaded);
    CheckBytes(bytes);

    return 0;
}
