// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowkit/KeptPicture.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct LookChange {
    const char* Name;
    std::function<void(QLabel&, KeptPicture&)> Change; // besides the new text
    bool Dropped;
};

// A label whose text changes after its picture is made, with or without a change that drops
// the picture: kept, it shows the old text; dropped, it shows what it paints itself.
TEST(KeptPicture, PaintsFromThePictureUntilSomethingChangesTheLook) {
    const LookChange changes[] = {
        {"the text alone, which the owner did not tell of", [](QLabel&, KeptPicture&) {}, false},
        {"the owner's drop", [](QLabel&, KeptPicture& picture) { picture.Drop(); }, true},
        {"a new size", [](QLabel& label, KeptPicture&) { label.resize(220, 50); }, true},
        {"a new font",
         [](QLabel& label, KeptPicture&) { label.setFont(QFont(QStringLiteral("DejaVu Serif"))); },
         true},
        {"a press of the mouse",
         [](QLabel& label, KeptPicture&) { QTest::mousePress(&label, Qt::LeftButton); }, true},
    };
    for (const LookChange& change : changes) {
        SCOPED_TRACE(change.Name);
        QLabel label(QStringLiteral("before"));
        label.resize(200, 40);
        label.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&label));
        auto* picture = new KeptPicture(&label);
        picture->Make();
        ASSERT_TRUE(picture->Kept());
        const QImage before = label.grab().toImage();
        label.setText(QStringLiteral("after"));
        change.Change(label, *picture);
        const QImage shown = label.grab().toImage();
        delete picture;
        const QImage own = label.grab().toImage();
        EXPECT_NE(before, own);
        EXPECT_EQ(shown == own, change.Dropped);
        EXPECT_EQ(shown == before, !change.Dropped);
    }
}

} // namespace
