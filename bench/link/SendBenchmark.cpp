// Sends a 2,000-character phrase through a pseudo-terminal at 9600 and 19200 baud and prints
// what the pacing achieves: the rate against the line's, the characters a line would still
// carry after a stop, how long a window event waits during the send, and the processor time
// of the send against its wall time.
#include "bench/support/BenchSupport.h"
#include "link/ChipLink.h"
#include "link/ScpStrings.h"
#include "platform/ProgramFont.h"
#include "tests/link/LinkOnPty.h"

#include <QApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono;

std::string Phrase(std::size_t length) {
    std::string codes;
    for (std::size_t i = 0; i < length; ++i)
        codes += static_cast<char>(128 + i % 27);
    return codes;
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Another thread posts an event to the window thread every half millisecond, stamped with
// when it was posted; the window thread notes how long each waited.
class EventProbe {
  public:
    explicit EventProbe(QObject* receiver) : receiver_(receiver) {
        poster_ = std::thread([this] {
            while (!stop_) {
                const auto posted = steady_clock::now();
                QMetaObject::invokeMethod(
                    receiver_,
                    [this, posted] {
                        const auto waited = steady_clock::now() - posted;
                        waits_.push_back(waited);
                    },
                    Qt::QueuedConnection);
                std::this_thread::sleep_for(microseconds(500));
            }
        });
    }
    ~EventProbe() {
        stop_ = true;
        poster_.join();
    }
    // The longest wait, and the one that 99 in 100 events did not exceed.
    [[nodiscard]] steady_clock::duration Longest() const {
        return waits_.empty() ? steady_clock::duration{}
                              : *std::max_element(waits_.begin(), waits_.end());
    }
    [[nodiscard]] steady_clock::duration Percentile99() {
        if (waits_.empty())
            return {};
        std::sort(waits_.begin(), waits_.end());
        return waits_[waits_.size() * 99 / 100];
    }
    [[nodiscard]] std::size_t Count() const { return waits_.size(); }

  private:
    QObject* receiver_;
    std::atomic<bool> stop_{false};
    std::thread poster_;
    std::vector<steady_clock::duration> waits_; // touched in the window thread only
};

void Measure(int rate) {
    AnsweringDialogs dialogs(DialogAnswer::Yes);
    LinkOnPty chip(dialogs);
    chip.baudRate = std::to_string(rate);
    QObject receiver;
    const std::string phrase = Phrase(2000);

    // A whole send, timed to the moment its last character has left the line.
    chip.link.SendToChip("", true); // open the port first, so that opening is not timed
    {
        const auto start = steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        chip.link.SendToChip(phrase, true);
        const double cpu = ThreadCpuSeconds() - cpuStart;
        const auto end = steady_clock::now();
        const double wall = duration<double>(end - start).count();
        const double onLine = wall + chip.QueuedOnLineAt(end, rate) * 10.0 / rate;
        const double lineSeconds = 2000.0 * 10.0 / rate;
        std::printf("%6d baud: 2000 characters on the line in %.3f s, %.3f of the line rate; "
                    "processor %.3f s of %.3f s wall = %.1f%%; deepest queue %d\n",
                    rate, onLine, lineSeconds / onLine, cpu, wall, 100.0 * cpu / wall,
                    chip.link.DeepestQueue());
    }
    PseudoTerminal::RunEventsFor(milliseconds(100)); // the line drains

    // The same with window events coming all the time.
    {
        EventProbe probe(&receiver);
        chip.link.SendToChip(phrase, true);
        std::printf("             window events during a send: %zu, longest wait %.3f ms, 99%% "
                    "within %.3f ms (one character: %.3f ms)\n",
                    probe.Count(), duration<double, std::milli>(probe.Longest()).count(),
                    duration<double, std::milli>(probe.Percentile99()).count(), 10000.0 / rate);
    }
    PseudoTerminal::RunEventsFor(milliseconds(100));

    // A stop half-way through.
    chip.port->writes.clear();
    steady_clock::time_point stopped{};
    QTimer::singleShot(milliseconds(static_cast<int>(1000.0 * 1000 * 10 / rate)), [&] {
        stopped = steady_clock::now();
        chip.link.StopSending();
        chip.link.SendToChip(StopAndResetString(), false);
    });
    chip.link.SendToChip(phrase, true);
    std::printf("             after a stop at character %zu the line still carries %d "
                "characters\n",
                chip.port->writes.size() - 6, chip.QueuedOnLineAt(stopped, rate));
    chip.link.CloseSerialPort();
}

// The far end goes away between sends: the processor time of the idle second after it.
void MeasureVanishedPeer() {
    AnsweringDialogs dialogs(DialogAnswer::Yes);
    LinkOnPty chip(dialogs);
    chip.link.SendToChip("\x80", true);
    chip.pty.WaitForBytes(1);
    chip.pty.CloseMaster();
    const double cpuStart = ThreadCpuSeconds();
    const auto start = steady_clock::now();
    PseudoTerminal::WaitUntil([&] { return !chip.link.IdleTimerArmed(); }, seconds(3));
    std::printf("far end gone between sends: processor %.3f s in the %.3f s until the idle "
                "close\n",
                ThreadCpuSeconds() - cpuStart,
                duration<double>(steady_clock::now() - start).count());
}

} // namespace

int main(int argc, char** argv) {
    UseOffscreenPlatformUnlessSet();
    QApplication app(argc, argv);
    UseProgramFont();
    for (const int rate : {9600, 19200})
        Measure(rate);
    MeasureVanishedPeer();
    return 0;
}
