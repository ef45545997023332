// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTimer>

#include <functional>
#include <utility>

// Runs `action` once, the first time `condition` holds, looking every millisecond while the
// event loop runs: so it acts in the middle of a click whose handler lets window events run
// (a send between its characters, a window shown with exec()). It stops looking when it
// goes.
class OnceWhen {
  public:
    OnceWhen(std::function<bool()> condition, std::function<void()> action)
        : condition_(std::move(condition)), action_(std::move(action)) {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            if (!condition_())
                return;
            poll_.stop();
            action_();
        });
        poll_.start(1);
    }
    OnceWhen(const OnceWhen&) = delete;
    OnceWhen& operator=(const OnceWhen&) = delete;

  private:
    std::function<bool()> condition_;
    std::function<void()> action_;
    QTimer poll_;
};
