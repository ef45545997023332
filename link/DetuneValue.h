// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// The detune box's value: the text must begin with "&H" (upper-case H); the value is the
// hexadecimal number of the digits that follow, up to the first other character (0 when
// none follows), reduced modulo 256. Nothing when the text does not begin with "&H".
// "&HFF" -> 255, "&H1FF" -> 255, "&H7G" -> 7, "&H" -> 0, "&h80" and "FF" -> nothing.
[[nodiscard]] std::optional<std::uint8_t> ReadDetuneValue(std::string_view text);
