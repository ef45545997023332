// SPDX-License-Identifier: GPL-3.0-or-later
#include "phrase/ProposalSupply.h"

#include "dictionary/Pronunciation.h"
#include "files/SettingsFile.h"

// Words to propose queue up in waiting_, move as one batch to a worker thread, and return through
// a queued call to Arrived, which fills the cache and starts the next batch. One batch runs at a
// time, marked by making_. The worker touches only its own copy of the words, so the members need
// no lock as long as the public methods are called on this object's thread.
ProposalSupply::ProposalSupply(SettingsFile& settings, QObject* parent)
    : QObject(parent), settings_(settings) {
    setObjectName(QStringLiteral("ProposalSupply"));
}

ProposalSupply::~ProposalSupply() {
    // The worker posts to this object, so it must have ended before the object goes.
    maker_.request_stop();
    if (maker_.joinable())
        maker_.join();
}

bool ProposalSupply::On() const {
    return settings_.SayProposals();
}

void ProposalSupply::SetOn(bool on) {
    settings_.SetSayProposals(on);
}

WordProposals ProposalSupply::Source() const {
    return On() ? cache_.Source() : WordProposals();
}

void ProposalSupply::Ask(const std::vector<std::string>& words) {
    for (const std::string& word : words)
        if (!cache_.Knows(word) && asked_.insert(word).second)
            waiting_.push_back(word);
    if (!making_ && !waiting_.empty())
        StartNext();
}

void ProposalSupply::StartNext() {
    if (maker_.joinable())
        maker_.join(); // the last thread has posted its proposals and is ending
    making_ = true;
    maker_ = std::jthread([this, words = std::move(waiting_)](std::stop_token stop) {
        MadeProposals made;
        made.reserve(words.size());
        for (const std::string& word : words) {
            if (stop.stop_requested())
                return;
            made.emplace_back(word, ProposeSayData(word));
        }
        // Posted to the window's thread; dropped there if the supply is gone by then.
        QMetaObject::invokeMethod(
            this, [this, made = std::move(made)]() mutable { Arrived(std::move(made)); },
            Qt::QueuedConnection);
    });
    // A moved-from vector has no specified content; clearing makes it an empty queue again.
    waiting_.clear();
}

void ProposalSupply::Arrived(MadeProposals made) {
    for (auto& [word, proposal] : made) {
        // This must come before the next line, which moves the word away.
        asked_.erase(word);
        cache_.Add(std::move(word), std::move(proposal));
    }
    making_ = false;
    if (!waiting_.empty())
        StartNext();
    emit proposalsArrived();
}
