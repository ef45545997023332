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
    return {CodeByte(VoiceSettings[Volume].code), CodeByte(volume),
            CodeByte(VoiceSettings[Speed].code),  CodeByte(speed),
            CodeByte(VoiceSettings[Pitch].code),  CodeByte(pitch),
            CodeByte(VoiceSettings[Bend].code),   CodeByte(bend)};
}
