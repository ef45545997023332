// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "chipfacts/LineRates.h"

#include <optional>
#include <string_view>

// A settings string of a serial communications control: "rate,parity,data bits,stop bits",
// for example "9600,n,8,1".
struct SerialSettings {
    int BaudRate = DefaultBaudRate;
    char Parity = 'n'; // n, e, o, m or s
    int DataBits = 8;  // 5 to 8
    int StopBits = 1;  // 1 or 2
    bool operator==(const SerialSettings&) const = default;
};

// The settings of the string, or nothing when a part is missing or not one the port takes.
// The rate must be a positive whole number written in plain digits.
[[nodiscard]] std::optional<SerialSettings> ParseSerialSettings(std::string_view text);
