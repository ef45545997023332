// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bench/support/Figures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QObject>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

// Another thread posts an event to the window thread every half millisecond, stamped with
// when it was posted; the window thread notes how long each waited.
class EventProbe {
  public:
    explicit EventProbe(QObject* receiver) : receiver_(receiver) {
        poster_ = std::thread([this] {
            while (!stop_) {
                const auto posted = std::chrono::steady_clock::now();
                QMetaObject::invokeMethod(
                    receiver_,
                    [this, posted] { waits_.push_back(std::chrono::steady_clock::now() - posted); },
                    Qt::QueuedConnection);
                std::this_thread::sleep_for(std::chrono::microseconds(500));
            }
        });
    }
    ~EventProbe() {
        stop_ = true;
        poster_.join();
        // Posts not yet delivered would come to a probe that is gone.
        QCoreApplication::removePostedEvents(receiver_, QEvent::MetaCall);
    }
    [[nodiscard]] double LongestMilliseconds() const {
        return waits_.empty() ? 0 : MillisecondsOf(*std::max_element(waits_.begin(), waits_.end()));
    }
    // The wait that 99 in 100 events did not exceed.
    [[nodiscard]] double Percentile99Milliseconds() {
        if (waits_.empty())
            return 0;
        std::sort(waits_.begin(), waits_.end());
        return MillisecondsOf(waits_[waits_.size() * 99 / 100]);
    }

  private:
    QObject* receiver_;
    std::atomic<bool> stop_{false};
    std::thread poster_;
    std::vector<std::chrono::steady_clock::duration> waits_; // touched in the window thread only
};
