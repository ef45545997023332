#include "phrase/VoiceSettings.h"

#include "platform/NumberReading.h"

#include <algorithm>

TypedVoiceValue ApplyTypedVoiceValue(std::string_view boxText, int maximum) {
    TypedVoiceValue result;
    // The box is read anew after each correction, as the user would see it.
    if (ReadNumber(boxText) > maximum)
        result.boxText = std::to_string(maximum);
    const std::string_view text = result.boxText ? std::string_view(*result.boxText) : boxText;
    if (ReadNumber(text) < 0)
        result.boxText.emplace(1, '0');
    const std::string_view corrected = result.boxText ? std::string_view(*result.boxText) : boxText;
    // A reading between 0 and the maximum rounds to a whole number in the same range.
    result.sliderValue =
        static_cast<int>(std::clamp<long long>(ReadWholeNumber(corrected), 0, maximum));
    return result;
}

std::string VoiceControlPrefix(int volume, int speed, int pitch, int bend) {
    const auto byte = [](int value) {
        return static_cast<char>(static_cast<unsigned char>(value));
    };
    return {byte(VoiceSettings[Volume].code), byte(volume),
            byte(VoiceSettings[Speed].code),  byte(speed),
            byte(VoiceSettings[Pitch].code),  byte(pitch),
            byte(VoiceSettings[Bend].code),   byte(bend)};
}
