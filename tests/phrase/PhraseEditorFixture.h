// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "dictionary/DictionaryFile.h"
#include "dictionary/DictionaryWatch.h"
#include "files/SettingsFile.h"
#include "phrase/frmPhrase.h"
#include "program/RunState.h"
#include "tests/support/WindowOnPty.h"
#include "windowkit/IndexedName.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <initializer_list>
#include <memory>
#include <string>

// The phrase editor opened on a real chip link to a pseudo-terminal, with its dictionary in
// a temporary folder and the dialogs answered by the test.
class PhraseEditorTest : public WindowOnPty<frmPhrase> {
  protected:
    void SetUp() override { Open(); }
    ~PhraseEditorTest() override { dictionary.RemoveListener(listener_); }

    void Open() {
        window = std::make_unique<frmPhrase>(chip.link, dialogs, state, dictionary, settings);
        Show();
    }

    QWidget* Cell(int index) const { return Find<QWidget>(IndexedName("Command1", index)); }
    QPlainTextEdit* SayData() const { return Find<QPlainTextEdit>("txtSayData"); }
    QLineEdit* Box(const char* name) const { return Find<QLineEdit>(name); }
    QSlider* Slider(const char* name) const { return Find<QSlider>(name); }
    QPushButton* Button(const char* name) const { return Find<QPushButton>(name); }

    QCheckBox* SoundsPrefixBox() const { return Find<QCheckBox>("chkApplyControlsBeforeSounds"); }
    QCheckBox* SayDataPrefixBox() const { return Find<QCheckBox>("chkApplyControlsBeforeSayData"); }
    // A double click as the platform delivers it: press, release, double click, release.
    void DoubleClick(QWidget* control) const {
        QWidget* top = control->window();
        QTest::mouseDClick(top->windowHandle(), Qt::LeftButton, {},
                           control->mapTo(top, control->rect().center()));
    }
    // A palette click as the user makes it: press and release on the cell.
    void ClickCell(int index) const { Click(Cell(index)); }

    // Replaces a text box's text as typed by the user.
    void Type(QLineEdit* box, const QString& text) const {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    void SetSayData(const QString& text, int caret) const {
        SayData()->setPlainText(text);
        QTextCursor cursor = SayData()->textCursor();
        cursor.setPosition(caret);
        SayData()->setTextCursor(cursor);
    }

    void Select(int from, int to) const {
        QTextCursor cursor = SayData()->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        SayData()->setTextCursor(cursor);
    }

    // What the chip has received once the sends have ended and `count` bytes are there, which
    // must be all the link has written since the last look; both records are then cleared for
    // the next step.
    std::string Received(std::size_t count) {
        EXPECT_TRUE(chip.WaitUntilSent()) << "the send did not end";
        EXPECT_TRUE(chip.pty.WaitForBytes(count)) << "only " << chip.pty.Count() << " bytes";
        EXPECT_EQ(chip.Written(looked_).size(), count);
        looked_ = chip.port->writes.size();
        const std::string bytes = chip.pty.Bytes();
        chip.pty.Clear();
        return bytes;
    }

    // True when the link has written nothing since the last look.
    bool NothingReceived() const { return chip.port->writes.size() == looked_; }

    static std::string Codes(std::initializer_list<int> codes) {
        std::string bytes;
        for (int code : codes)
            bytes += static_cast<char>(static_cast<unsigned char>(code));
        return bytes;
    }
    static std::string DefaultPrefix() { return Codes({20, 96, 21, 114, 22, 88, 23, 5}); }

    // A change made outside the program, as another program makes it: seen once the
    // dictionary's watch has noticed it and the file is parsed again.
    void WriteDictionaryOutside(const std::string& content) {
        const int before = notices_;
        folder.Write("Tellomat.Dic", content);
        EXPECT_TRUE(QTest::qWaitFor([&] { return notices_ > before; }, 5000));
    }

    RunState state;
    DictionaryFile dictionary{folder / "Tellomat.Dic"};
    SettingsFile settings{folder / "Tellomat.ini"};
    DictionaryWatch watch{dictionary};

  private:
    std::size_t looked_ = 0; // port writes already accounted for by Received
    std::atomic<int> notices_ = 0;
    int listener_ = dictionary.AddListener([this] { ++notices_; });
};
