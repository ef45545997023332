// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>

// Runs the work in a child process made from this one (fork) and gives back the bytes it
// returned: the child starts from this process's memory as it is, and nothing the work changes
// comes back but its result. The child runs only the work, on one thread, with the default
// action for the ending signals, and is killed if this process ends first. Nothing when no
// child could be made or it did not return whole, and nothing when it has not returned within
// `limit`: a child that hangs is killed, so that the caller cannot wait on it for ever.
inline constexpr std::chrono::milliseconds ChildWorkLimit{10'000};
[[nodiscard]] std::optional<std::string>
ResultOfChild(const std::function<std::string()>& work,
              std::chrono::milliseconds limit = ChildWorkLimit);
