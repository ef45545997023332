// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <initializer_list>
#include <string>

// Texts that tests and benchmarks write out in short.

// A byte string written as its byte values (0 to 255), such as a code string a test expects.
inline std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values)
        bytes += static_cast<char>(static_cast<unsigned char>(value));
    return bytes;
}

// The piece `times` times over.
inline std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}
