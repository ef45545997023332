// SPDX-License-Identifier: GPL-3.0-or-later
// The monitor prepared while hidden makes its controls and paints them once, thrown away, so
// that it shows at once later: that preparation must not cost the memory of a picture of the
// whole window, for a window that is not showing.
#include "monitor/frmChipMonitor.h"
#include "serial/QtSerialPort.h"
#include "tests/support/ScriptedDialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <string>

namespace {

#ifdef __SANITIZE_ADDRESS__
// The address sanitizer keeps every freed block aside for a while, so that there the peak
// counts about all that was allocated, not what was held at once: a preparation that makes
// pictures of the whole window still goes past five times the bound, one that does not stays
// well inside it.
constexpr long long PeakScale = 5;
#else
constexpr long long PeakScale = 1;
#endif

// The most this process has held in RAM (its peak resident set), in bytes.
std::optional<long long> PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024; // given in kilobytes
    return std::nullopt;
}

// The widgets painted while it watches, those made meanwhile too.
class PaintWatch : public QObject {
  public:
    PaintWatch() { QCoreApplication::instance()->installEventFilter(this); }
    std::set<const QObject*> painted;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted.insert(watched);
        return false;
    }
};

// Starts the peak afresh from what the process holds now.
bool RestartPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good();
}

TEST(MonitorPreparedHiddenTest, PreparingItRaisesThePeakMemoryByLessThanHalfAPictureOfTheWindow) {
    ScriptedDialogs dialogs;
    // A smaller monitor prepared first loads the fonts and the code of the controls and of
    // their painting, which a process loads once: what is measured is what a preparation holds.
    ChipPort smallerPort(std::make_unique<QtSerialPort>());
    frmChipMonitor smaller(smallerPort, dialogs);
    smaller.resize(smaller.size() / 2);
    smaller.PrepareHidden();
    ChipPort port(std::make_unique<QtSerialPort>());
    frmChipMonitor monitor(port, dialogs);
    const PaintWatch watch;
    ASSERT_TRUE(RestartPeak());
    const std::optional<long long> before = PeakResidentBytes();
    monitor.PrepareHidden();
    const std::optional<long long> after = PeakResidentBytes();
    ASSERT_TRUE(before && after);
    EXPECT_FALSE(monitor.isVisible());
    const qreal ratio = monitor.devicePixelRatioF();
    const auto picture = static_cast<long long>(monitor.width() * ratio) *
                         static_cast<long long>(monitor.height() * ratio) * 4;
    EXPECT_LT(*after - *before, picture / 2 * PeakScale)
        << "a picture of the window is " << picture << " bytes";
    // It was prepared all the same: every control the window shows was painted once.
    int shown = 0;
    for (const QWidget* control : monitor.findChildren<QWidget*>()) {
        if (!control->isVisibleTo(&monitor) || control->size().isEmpty())
            continue;
        ++shown;
        EXPECT_TRUE(watch.painted.contains(control))
            << control->metaObject()->className() << " " << control->objectName().toStdString();
    }
    EXPECT_GT(shown, 10);
}

} // namespace
