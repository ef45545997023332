// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/DictionaryFile.h"
#include "dictionary/UnknownWords.h"

#include <QObject>
#include <QPoint>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class Dialogs;
class QAction;
class ProposalSupply;
class QMenu;
class QPlainTextEdit;
class QWidget;
class SettingsFile;

// Marks the words of a Say Data box as the translation says them: a word that says nothing (no
// entry and no proposal, or an entry that says nothing) and a mnemonic that gives no code with
// a wavy underline, as a spelling checker marks words, and a word said by its proposal with a
// dotted one; a marked word's tooltip says which. The box's context menu offers a proposed
// spelling for a marked plain word (store it, say it, or take it into the boxes to tune it) and
// the check item "Say Missing Words by Their Proposals". The marks follow typing, each new
// state of the dictionary file, whoever made it (the dictionary's notice, posted to the
// window's thread: no timer looks at the file), and the proposals as they come in.
class UnknownWordMarks : public QObject {
    Q_OBJECT
  public:
    struct Actions {
        std::function<void(const std::string& mnemonicText)> say; // plays mnemonic text
        std::function<void(const std::string& word)> setWordBox;  // the dictionary word box
    };

    // Parented to the box; "UnknownWordMarks" is its object name.
    UnknownWordMarks(QPlainTextEdit& box, DictionaryFile& dictionary, SettingsFile& settings,
                     ProposalSupply& proposals, Dialogs& dialogs, Actions actions);
    ~UnknownWordMarks() override;

    // The words marked now.
    [[nodiscard]] const std::vector<WordSpan>& Marked() const { return marked_; }

    // The box's context menu for a point of its viewport: the box's own menu, and in front of it
    // the proposal's actions when the point is on a marked word. The caller owns the menu. The
    // actions are queued to the marks: they run from the event loop once the menu has closed.
    [[nodiscard]] QMenu* ContextMenuAt(QPoint point);

    // Marks the words anew from the box's text and the dictionary as they are now.
    void Update();

  protected:
    // The tooltip of a marked word.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowContextMenu(QPoint point);
    void AddProposalActions(QMenu& menu, QAction* before, const WordSpan& word);
    void ToggleSayProposals();
    [[nodiscard]] std::optional<WordSpan> MarkAt(int position) const;
    void AddToDictionary(const std::string& word, const std::string& proposal);
    void EditProposal(const SayDataWord& word, const std::string& proposal);

    QPlainTextEdit& box_;
    QWidget* viewport_ = nullptr;
    DictionaryFile& dictionary_;
    SettingsFile& settings_;
    ProposalSupply& proposals_;
    Dialogs& dialogs_;
    Actions actions_;
    int dictionaryListener_ = -1;
    std::vector<WordSpan> marked_;
};
