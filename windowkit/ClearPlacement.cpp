// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/ClearPlacement.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

bool ScreenRect::Intersects(const ScreenRect& other) const {
    return left < other.right() && other.left < right() && top < other.bottom() &&
           other.top < bottom() && width > 0 && height > 0 && other.width > 0 && other.height > 0;
}

bool ScreenRect::Contains(const ScreenRect& other) const {
    return other.left >= left && other.top >= top && other.right() <= right() &&
           other.bottom() <= bottom();
}

long long ScreenRect::Overlap(const ScreenRect& other) const {
    if (!Intersects(other))
        return 0;
    const long long across = std::min(right(), other.right()) - std::max(left, other.left);
    const long long down = std::min(bottom(), other.bottom()) - std::max(top, other.top);
    return across * down;
}

namespace {

int Clamp(int value, int low, int high) {
    return std::max(low, std::min(value, high));
}

// The rectangles of the room that touch none of the windows: every one bounded by the room's
// edges and the windows' edges, the largest free ones among them.
std::vector<ScreenRect> FreeAreas(const ScreenRect& room, const std::vector<ScreenRect>& windows) {
    std::vector<int> lefts{room.left};
    std::vector<int> rights{room.right()};
    std::vector<int> tops{room.top};
    std::vector<int> bottoms{room.bottom()};
    for (const ScreenRect& window : windows) {
        lefts.push_back(window.right());
        rights.push_back(window.left);
        tops.push_back(window.bottom());
        bottoms.push_back(window.top);
    }
    std::vector<ScreenRect> free;
    for (int l : lefts)
        for (int r : rights)
            for (int t : tops)
                for (int b : bottoms) {
                    const ScreenRect area{Clamp(l, room.left, room.right()),
                                          Clamp(t, room.top, room.bottom()), 0, 0};
                    const ScreenRect sized{area.left, area.top,
                                           Clamp(r, room.left, room.right()) - area.left,
                                           Clamp(b, room.top, room.bottom()) - area.top};
                    if (sized.width <= 0 || sized.height <= 0)
                        continue;
                    if (std::none_of(windows.begin(), windows.end(),
                                     [&](const ScreenRect& w) { return w.Intersects(sized); }))
                        free.push_back(sized);
                }
    return free;
}

// The best place inside one of the free areas, or none when no area holds the least size.
std::optional<ScreenRect> BestFreePlace(const ScreenRect& room,
                                        const std::vector<ScreenRect>& windows,
                                        const ScreenRect& main, ScreenSize wanted,
                                        ScreenSize least) {
    std::optional<ScreenRect> best;
    long long bestShown = -1;
    long long bestDistance = 0;
    for (const ScreenRect& area : FreeAreas(room, windows)) {
        if (area.width < least.width || area.height < least.height)
            continue;
        const int width = std::min(wanted.width, area.width);
        const int height = std::min(wanted.height, area.height);
        // Against the main window's side that faces the area, level with its top.
        const bool rightOfMain = 2 * area.left + area.width >= 2 * main.left + main.width;
        const int besideX = rightOfMain ? main.right() : main.left - width;
        const int x = Clamp(besideX, area.left, area.right() - width);
        const int y = Clamp(main.top, area.top, area.bottom() - height);
        const long long shown = static_cast<long long>(width) * height;
        const long long distance = std::abs(x - besideX) + std::abs(y - main.top);
        if (shown > bestShown || (shown == bestShown && distance < bestDistance)) {
            best = ScreenRect{x, y, width, height};
            bestShown = shown;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

ScreenRect PlaceClearOf(const ClearPlacementRequest& request) {
    const ScreenRect& room = request.room;
    const ScreenSize wanted{std::min(request.wanted.width, room.width),
                            std::min(request.wanted.height, room.height)};
    const ScreenSize least{std::min(request.least.width, wanted.width),
                           std::min(request.least.height, wanted.height)};
    if (auto place =
            BestFreePlace(room, {request.sender, request.main}, request.main, wanted, least))
        return *place;
    if (auto place = BestFreePlace(room, {request.sender}, request.main, wanted, least))
        return *place;

    // Over the sender, as narrow as the window can be, at the room's left or right edge. The
    // program's windows keep their buttons (Say It, Shut Up, Done) at their right, so the
    // left side is covered unless the right covers clearly less, a tenth of the sender's
    // width.
    const ScreenRect& sender = request.sender;
    const int width = std::max(
        least.width,
        std::min(wanted.width, std::max(sender.left - room.left, room.right() - sender.right())));
    const int y = Clamp(sender.top, room.top, room.bottom() - wanted.height);
    const ScreenRect atLeft{room.left, y, width, wanted.height};
    const ScreenRect atRight{room.right() - width, y, width, wanted.height};
    const long long clearly = static_cast<long long>(sender.width / 10) * sender.height;
    return sender.Overlap(atRight) + clearly < sender.Overlap(atLeft) ? atRight : atLeft;
}
