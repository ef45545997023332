// SPDX-License-Identifier: GPL-3.0-or-later
#include "dictionary/frmDictEdit.h"

#include "dictionary/BlankEntryMenu.h"
#include "dictionary/DictionaryEditing.h"
#include "dictionary/DictionaryFile.h"
#include "dictionary/DictionaryLines.h"
#include "files/AtomicFile.h"
#include "files/Dialogs.h"
#include "files/ProfileLines.h"
#include "windowkit/BusyCursor.h"
#include "windowkit/BusyStep.h"
#include "windowkit/EndOnSignal.h"
#include "windowkit/WindowControls.h"
#include "windowkit/WindowGeometry.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

constexpr int ClientWidth = 10350;
constexpr int ClientHeight = 7500;
constexpr int ButtonLeft = 9060;
constexpr int ButtonWidth = 1245;

} // namespace

frmDictEdit::frmDictEdit(DictionaryFile& dictionary, Dialogs& dialogs,
                         std::filesystem::path importList, QWidget* parent)
    : ToolWindow(parent, "frmDictEdit", "Quelvox Dictionary Editor"), dictionary_(dictionary),
      dialogs_(dialogs), importList_(std::move(importList)) {
    SetFixedClientSize(ClientWidth, ClientHeight);

    dictionaryBox = MakeTextArea(this, "txtDictionary", {60, 60, 8925, 7395});

    struct ButtonPlace {
        QPushButton*& button;
        const char* name;
        const char* caption;
        int top;
        int height;
        void (frmDictEdit::*handler)();
    };
    // Long captions wrap onto a second line, as the buttons are tall enough for.
    const ButtonPlace buttons[] = {
        {readTermsButton, "btnReadTerms", "&Import New Words", 210, 615,
         &frmDictEdit::OnReadTermsClicked},
        {eraseBlankButton, "btnEraseBlank", "&Erase Blank Entries", 930, 585,
         &frmDictEdit::OnEraseBlankClicked},
        {findButton, "btnFind", "&Find", 3540, 435, &frmDictEdit::OnFindClicked},
        {sortButton, "btnSort", "&Save && Sort", 5460, 435, &frmDictEdit::OnSortClicked},
        {saveChangesButton, "btnSaveChanges", "Save &Changes", 6000, 435,
         &frmDictEdit::OnSaveChangesClicked},
        {doneButton, "btnDone", "&Done", 6960, 435, &frmDictEdit::OnDoneClicked},
    };
    for (const ButtonPlace& place : buttons) {
        place.button = MakeWrappingButton(this, place.name, place.caption,
                                          {ButtonLeft, place.top, ButtonWidth, place.height});
        connect(place.button, &QPushButton::clicked, this, place.handler);
    }
    new BlankEntryMenu(*dictionaryBox);

    OnOpening();
}

void frmDictEdit::LoadFile() {
    // A missing dictionary opens as an empty box; the first save creates the file. One that
    // is there but cannot be read (or is no regular file, such as a FIFO) also opens empty,
    // but the user is told, and no save may replace what the editor never showed.
    const FileRead read = ReadRegularFile(dictionary_.Path());
    const std::string& bytes = read.content;
    encoding_ = DetectEncoding(bytes);
    lineEnding_ = std::string(ProfileLineEnding(bytes, "\n"));
    // Unedited, the box gives back what it was shown, mostly the file's bytes themselves.
    savedText_ = ReplaceText(bytes) ? bytes : TextAsBytes();
    fileAsKnown_.reset();
    unreadable_ = false;
    if (read.state == FileReadState::Read)
        fileAsKnown_ = bytes;
    if (read.state == FileReadState::Unreadable || read.state == FileReadState::NotRegular) {
        unreadable_ = true;
        dialogs_.Ask("The dictionary could not be read: " + dictionary_.Path().string() + ": " +
                         read.failure + ". It is not saved over.",
                     "Tellomat", DialogButtons::OK);
    }
}

void frmDictEdit::OnOpening() {
    LoadFile();
    const std::vector<std::filesystem::path> kept = UnsavedTextFiles(dictionary_.Path());
    if (kept.empty())
        return;
    std::string names;
    for (const std::filesystem::path& file : kept)
        names += "\n" + file.string();
    dialogs_.Ask(std::string(kept.size() == 1 ? "Unsaved changes of an earlier run"
                                              : "Unsaved changes of earlier runs") +
                     " of the dictionary editor, which was ended before they could be saved, "
                     "are kept in:" +
                     names,
                 "Tellomat", DialogButtons::OK);
}

std::filesystem::path frmDictEdit::UnsavedTextFile(const std::filesystem::path& dictionary,
                                                   int number) {
    std::filesystem::path kept = dictionary;
    kept += ".unsaved";
    if (number > 1)
        kept += "." + std::to_string(number);
    return kept;
}

std::vector<std::filesystem::path>
frmDictEdit::UnsavedTextFiles(const std::filesystem::path& dictionary) {
    // Numbered from 1 without gaps as they are made; a gap the user left by removing one is
    // looked past, up to the highest number a run would make.
    std::vector<std::filesystem::path> kept;
    for (int number = 1; number <= MostUnsavedTextFiles; ++number) {
        const std::filesystem::path file = UnsavedTextFile(dictionary, number);
        struct stat info {};
        if (::lstat(file.c_str(), &info) == 0)
            kept.push_back(file);
    }
    return kept;
}

bool frmDictEdit::HasUnsavedChanges() const {
    return TextAsBytes() != savedText_;
}

bool frmDictEdit::MayClose() {
    if (programEnding_ || !HasUnsavedChanges())
        return true;
    switch (
        dialogs_.Ask("Save changes to the dictionary?", "Tellomat", DialogButtons::YesNoCancel)) {
    case DialogAnswer::Yes:
        // A save that failed was told; the editor stays open with the text. A text kept
        // beside a file changed elsewhere is safe, so the closing goes on.
        return Save() != SaveEnd::NotWritten;
    case DialogAnswer::No:
        return true;
    default:
        return false;
    }
}

void frmDictEdit::done(int result) {
    if (MayClose())
        ToolWindow::done(result);
}

std::optional<std::filesystem::path> frmDictEdit::KeepTextBeside(const std::string& text,
                                                                 std::string& failure) const {
    // A text kept earlier that the user has not dealt with yet is never replaced: this one
    // takes the first free name beside it.
    for (int number = 1; number <= MostUnsavedTextFiles; ++number) {
        const std::filesystem::path file = UnsavedTextFile(dictionary_.Path(), number);
        if (WriteNewFileAtomically(file, text, &failure))
            return file;
        struct stat info {};
        if (::lstat(file.c_str(), &info) != 0)
            break; // not taken: the folder cannot be written
    }
    return std::nullopt;
}

void frmDictEdit::KeepUnsavedText() {
    programEnding_ = true;
    if (!HasUnsavedChanges())
        return;
    // The program is ending on a signal, so a copy that cannot be written is told where a
    // terminal or the session's log sees it; the dictionary itself is untouched either way.
    std::string failure;
    if (KeepTextBeside(TextAsBytes(), failure))
        return;
    std::fprintf(stderr,
                 "tellomat: the unsaved changes of the dictionary editor could not be kept "
                 "beside %s: %s\n",
                 dictionary_.Path().c_str(), failure.c_str());
}

bool frmDictEdit::KeepTextAndReload() {
    std::string failure;
    const std::optional<std::filesystem::path> kept = KeepTextBeside(TextAsBytes(), failure);
    if (!kept) {
        // Loading the file now would lose the text: it stays in the editor.
        dialogs_.Ask("The editor's text could not be kept beside " + dictionary_.Path().string() +
                         ": " + failure + ". It is still in the editor.",
                     "Tellomat", DialogButtons::OK);
        return false;
    }
    LoadFile();
    dialogs_.Ask("The editor's text is kept in " + kept->string() +
                     ". The editor now shows the dictionary as the other program left it.",
                 "Tellomat", DialogButtons::OK);
    return true;
}

bool frmDictEdit::event(QEvent* event) {
    if (event->type() == ProgramEndingEvent::Kind()) {
        KeepUnsavedText();
        return true;
    }
    return ToolWindow::event(event);
}

bool frmDictEdit::ReplaceText(const std::string& bytes) {
    return ShowDictionaryLines(*dictionaryBox, bytes, encoding_);
}

std::string frmDictEdit::TextAsBytes() const {
    return DictionaryLinesAsBytes(*dictionaryBox, encoding_, lineEnding_);
}

bool frmDictEdit::ChangedOnDisk() const {
    // The content itself is compared: a size or a time may stay the same across a quick
    // rewrite, and a file merely rewritten with the same bytes loses nothing.
    const FileRead read = ReadRegularFile(dictionary_.Path());
    if (read.state == FileReadState::Missing)
        return fileAsKnown_.has_value();
    return read.state != FileReadState::Read || read.content != fileAsKnown_;
}

frmDictEdit::SaveEnd frmDictEdit::Save() {
    if (unreadable_) {
        dialogs_.Ask("The dictionary could not be read when the editor opened, so it is not "
                     "saved over. Your changes are still in the editor.",
                     "Tellomat", DialogButtons::OK);
        return SaveEnd::NotWritten;
    }
    if (ChangedOnDisk()) {
        switch (dialogs_.Ask(dictionary_.Path().filename().string() +
                                 " was changed by another program since it was opened. Replace "
                                 "it with this text?",
                             "Tellomat", DialogButtons::YesNoCancel)) {
        case DialogAnswer::Yes:
            break;
        case DialogAnswer::No:
            return KeepTextAndReload() ? SaveEnd::KeptAndReloaded : SaveEnd::NotWritten;
        default:
            return SaveEnd::NotWritten;
        }
    }
    const std::string text = TextAsBytes();
    if (dictionary_.WriteWholeFile(text)) {
        savedText_ = text;
        fileAsKnown_ = text;
        return SaveEnd::Written;
    }
    // The old file is intact and the box still holds the text; the user must know that it
    // has not reached the file.
    dialogs_.Ask("The dictionary file could not be saved. Your changes are still in the editor.",
                 "Tellomat", DialogButtons::OK);
    return SaveEnd::NotWritten;
}

void frmDictEdit::OnSaveChangesClicked() {
    // What did not save has been told already, and there is nothing after it to skip.
    (void)Save();
}

void frmDictEdit::OnEraseBlankClicked() {
    BusyCursor busy;
    // The cleaning works on the saved file; a step that did not save stops here.
    if (Save() != SaveEnd::Written)
        return;
    // The file as this save left it, whatever another program writes from now on.
    (void)ReplaceText(EraseBlankEntries(fileAsKnown_.value_or(std::string())));
}

void frmDictEdit::OnSortClicked() {
    BusyCursor busy;
    if (Save() != SaveEnd::Written)
        return;
    // The sorted text is only shown; it reaches the file at the next save.
    (void)ReplaceText(SortEntries(fileAsKnown_.value_or(std::string())));
}

void frmDictEdit::OnFindClicked() {
    const std::string answer = dialogs_.InputBox("Find:", "Find", "");
    if (answer.empty())
        return;
    const QString wanted = QString::fromUtf8(answer.data(), qsizetype(answer.size()));
    QTextDocument* document = dictionaryBox->document();
    // Forward from the caret, then once more from the start; letter case does not count.
    QTextCursor found = document->find(wanted, dictionaryBox->textCursor());
    if (found.isNull())
        found = document->find(wanted, 0);
    if (!found.isNull())
        dictionaryBox->setTextCursor(found);
}

void frmDictEdit::OnReadTermsClicked() {
    std::size_t added = 0;
    {
        const BusyStep step(readTermsButton);
        // The empty list is there for the user to fill in next time; when it cannot be made,
        // the read below finds no list and adds nothing, which is all this click could do.
        if (!std::filesystem::exists(importList_))
            (void)WriteFileAtomically(importList_, "");
        const std::string list = ReadWholeFile(importList_).value_or(std::string());
        const std::string text = TextAsBytes();
        std::string inserted;
        // A last line without a line break would otherwise take the first new word into
        // its value.
        if (!text.empty() && text.back() != '\n' && text.back() != '\r')
            inserted += '\n';
        for (const std::string& word : NewImportWords(list, dictionary_, text)) {
            inserted.append(word).append("=\n");
            ++added;
        }
        if (added > 0) {
            QTextCursor end = dictionaryBox->textCursor();
            end.movePosition(QTextCursor::End);
            end.insertText(QString::fromLatin1(inserted.data(), qsizetype(inserted.size())));
            dictionaryBox->setTextCursor(end);
        }
    }
    dialogs_.Ask(std::to_string(added) + " Words added", "Import Status", DialogButtons::OK);
}

void frmDictEdit::OnDoneClicked() {
    accept();
}
