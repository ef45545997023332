// SPDX-License-Identifier: GPL-3.0-or-later
// The event configuration's settings from any settings file, saved into it and read again, give
// the same nineteen bytes for the chip: what the window shows after a closing is what it
// wrote. On the settings text in memory, as the event configuration target.
#include "eeprom/EepromSettings.h"
#include "eeprom/EventConfiguration.h"
#include "files/ProfileFile.h"
#include "files/SettingsFile.h"
#include "fuzz/FuzzSupport.h"

#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content = InputBytes(data, size);
    const EventSettings loaded =
        ReadEventSettings(SettingsFile::Snapshot(ProfileSnapshot::OfContent(content)));
    const std::string saved =
        ProfileContentWith(content, EepromSection, EventSettingsEntries(loaded));
    const EventSettings reloaded =
        ReadEventSettings(SettingsFile::Snapshot(ProfileSnapshot::OfContent(saved)));
    FUZZ_CHECK(EncodeEventConfiguration(reloaded) == EncodeEventConfiguration(loaded));
    return 0;
}
