// SPDX-License-Identifier: GPL-3.0-or-later
#include "signals/ExitOnSignal.h"

#include <array>
#include <atomic>
#include <unistd.h>

namespace {

// Ends the process from inside a signal handler after unlinking one named file. The constructor
// installs the handler and keeps the earlier actions, RemoveOnSignal publishes the name through
// the atomic toRemove, and the destructor puts the actions back before it clears the name. The
// order of this array also decides which entry of earlier_ belongs to which signal.
constexpr std::array EndingSignals{SIGINT, SIGTERM, SIGHUP};

// What the handler removes: a name complete before it is published, or none.
std::atomic<const char*> toRemove{nullptr};
// A lock inside the atomic could hang the handler if the interrupted thread held it.
static_assert(std::atomic<const char*>::is_always_lock_free);

extern "C" void RemoveAndExit(int signalNumber) {
    if (const char* name = toRemove.load())
        (void)::unlink(name);
    ::_exit(128 + signalNumber);
}

} // namespace

ExitOnSignal::ExitOnSignal() {
    struct sigaction action {};
    action.sa_handler = RemoveAndExit;
    sigemptyset(&action.sa_mask);
    // The other ending signals wait while one removes the file.
    for (const int number : EndingSignals)
        sigaddset(&action.sa_mask, number);
    for (const int number : EndingSignals) {
        struct sigaction earlier {};
        (void)::sigaction(number, &action, &earlier);
        earlier_.push_back(earlier);
    }
}

ExitOnSignal::~ExitOnSignal() {
    for (std::size_t i = 0; i < EndingSignals.size(); ++i)
        (void)::sigaction(EndingSignals[i], &earlier_[i], nullptr);
    toRemove.store(nullptr);
}

void ExitOnSignal::RemoveOnSignal(const std::filesystem::path& file) {
    if (file.empty()) {
        toRemove.store(nullptr);
        return;
    }
    names_.push_back(std::make_unique<std::string>(file.string()));
    // The string lives on the heap behind its unique_ptr, so this pointer stays good when names_
    // grows and moves its elements.
    toRemove.store(names_.back()->c_str());
}
