#include "dictionary/frmDictEdit.h"
#include "tests/app/MainWindowFixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace {

using OpenFromMainWindow = MainWindowFixture;

TEST_F(OpenFromMainWindow, DictionaryEditorButtonOpensTheEditorOnTheProgramsDictionary) {
    folder.Write("Tellomat.Dic", "[words]\nhello=\\HH \\EH\n");
    Start();
    QPushButton* button = Control<QPushButton>("btnDictEdit");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());

    bool seen = false;
    QTimer::singleShot(0, window.get(), [&] {
        auto* editor = qobject_cast<frmDictEdit*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr) << "the editor is shown modally";
        seen = true;
        EXPECT_EQ(editor->parentWidget(), window.get());
        auto* box = editor->findChild<QPlainTextEdit*>(QStringLiteral("txtDictionary"));
        EXPECT_EQ(box->toPlainText(), QStringLiteral("[words]\nhello=\\HH \\EH\n"));
        QTest::mouseClick(editor->findChild<QPushButton*>(QStringLiteral("btnDone")),
                          Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
