// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/SendProgress.h"

#include <algorithm>
#include <ostream>

namespace {

// Builds the text of a send's progress and keeps it on one terminal line. SendTimeLeft estimates
// the remaining seconds, SendProgressLine turns the counts and that time into a line cut to the
// terminal's width, and ProgressLine draws it over the one before. The redraw depends on the width
// remembered in `shown_` and on a line that does not wrap.
constexpr int DefaultColumns = 80;
// The bar's width at most, and the least that is still worth drawing.
constexpr int WidestBar = 40;
constexpr int NarrowestBar = 5;

std::string MinutesAndSeconds(std::chrono::seconds time) {
    const long long seconds = std::max<long long>(time.count(), 0);
    const long long rest = seconds % 60;
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

} // namespace

std::string SendProgressLine(std::size_t sent, std::size_t total, std::chrono::seconds left,
                             int columns) {
    sent = std::min(sent, total);
    // A width of 1 or less falls back to 80 columns, so `room` is at least 1; 80 columns give 79.
    const std::size_t room = static_cast<std::size_t>(columns > 1 ? columns : DefaultColumns) - 1;
    const std::string figures = std::to_string(sent) + " of " + std::to_string(total) +
                                " characters, " + MinutesAndSeconds(left) + " left";
    // The brackets and two blanks go with the bar.
    const long long barRoom =
        static_cast<long long>(room) - static_cast<long long>(figures.size()) - 4;
    std::string line;
    if (barRoom >= NarrowestBar) {
        const auto width = static_cast<std::size_t>(std::min<long long>(barRoom, WidestBar));
        // 120 of 300 in a bar of 40 fills 40 * 120 / 300 = 16 places; a total of 0 counts as done,
        // which also avoids a division by zero.
        const std::size_t filled = total == 0 ? width : width * sent / total;
        line = "[" + std::string(filled, '#') + std::string(width - filled, '-') + "]  ";
    }
    line += figures;
    if (line.size() > room)
        line.resize(room);
    return line;
}

std::chrono::seconds SendTimeLeft(std::size_t sent, std::size_t total,
                                  std::chrono::nanoseconds elapsed,
                                  std::chrono::nanoseconds characterTime) {
    using std::chrono::ceil;
    using std::chrono::seconds;
    // Clamped first, since the unsigned subtraction would wrap round when `sent` is above `total`.
    const std::size_t rest = total - std::min(sent, total);
    if (sent == 0 || elapsed <= std::chrono::nanoseconds::zero())
        return ceil<seconds>(characterTime * static_cast<long long>(rest));
    // In floating point: a long send's elapsed nanoseconds times its characters would not fit.
    const double each = static_cast<double>(elapsed.count()) / static_cast<double>(sent);
    return ceil<seconds>(
        std::chrono::duration<double, std::nano>(each * static_cast<double>(rest)));
}

void ProgressLine::Draw(const std::string& line) {
    out_ << '\r' << line;
    // What the last line had beyond this one is blanked.
    if (line.size() < shown_)
        out_ << std::string(shown_ - line.size(), ' ') << '\r' << line;
    out_.flush();
    // At least 1, because 0 stands for nothing drawn and Clear would then return early.
    shown_ = std::max<std::size_t>(line.size(), 1);
}

void ProgressLine::Clear() {
    if (shown_ == 0)
        return;
    out_ << '\r' << std::string(shown_, ' ') << '\r';
    out_.flush();
    shown_ = 0;
}
