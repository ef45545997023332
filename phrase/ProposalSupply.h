// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/ProposalCache.h"

#include <QObject>

#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class SettingsFile;

// The proposals a window says the words the dictionary lacks by, and the setting that turns
// this on ("SayProposals" in the settings file). Proposals take a few milliseconds a word, so
// they are made on a thread of their own and come back to the window's thread, where the cache
// is kept: a long Say Data pasted or said for the first time holds no window event behind it.
// "ProposalSupply" is its object name.
class ProposalSupply : public QObject {
    Q_OBJECT
  public:
    ProposalSupply(SettingsFile& settings, QObject* parent);
    // Waits for the word being proposed, not for the rest.
    ~ProposalSupply() override;

    // Whether the window says missing words by their proposals, as the settings file holds it
    // now: another window may have changed it.
    [[nodiscard]] bool On() const;
    // Stores the setting; a failed write is kept in the settings file to be told.
    void SetOn(bool on);

    // The source for a translation: the proposals made so far, none while the setting is off.
    [[nodiscard]] WordProposals Source() const;

    // Has proposals made for those of the words (in lower case, as a translation names them)
    // that are neither known nor being made; proposalsArrived() follows once they are in.
    void Ask(const std::vector<std::string>& words);

  signals:
    void proposalsArrived();

  private:
    void StartNext();
    using MadeProposals = std::vector<std::pair<std::string, std::string>>;
    void Arrived(MadeProposals made);

    SettingsFile& settings_;
    ProposalCache cache_;
    std::set<std::string, std::less<>> asked_; // being made or waiting to be
    std::vector<std::string> waiting_;         // for the next thread
    std::jthread maker_;
    bool making_ = false;
};
