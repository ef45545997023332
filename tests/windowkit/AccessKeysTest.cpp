// SPDX-License-Identifier: GPL-3.0-or-later
// The access keys a menu's items are given where they have none.
#include "windowkit/AccessKeys.h"
#include "tests/support/CaseName.h"
#include "tests/support/NamedCase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks two functions against each other's rules: one adds an ampersand to menu captions that
// lack an access key, the other reads the key out of a caption. The first is run over a table of
// whole menus, since the key an item gets depends on the keys of its neighbours. Both treat a
// doubled ampersand as plain text and ignore what follows a tab.
struct KeyCase : NamedCase {
    std::vector<std::string> captions;
    // The expected captions, in the same order and number as `captions`.
    std::vector<std::string> keyed;
};

class AccessKeys : public testing::TestWithParam<KeyCase> {};

TEST_P(AccessKeys, AreGivenWhereMissingAndNeverShared) {
    EXPECT_EQ(WithAccessKeys(GetParam().captions), GetParam().keyed);
}

// The first braces of a case fill the NamedCase base. In the second case S belongs to "&Say
// Proposal", although it comes later, so "Select All" moves on to the A of its second word. For
// "Say" beside "&Say It" there is no other word, so the key is the next letter, a.
INSTANTIATE_TEST_SUITE_P(
    Table, AccessKeys,
    testing::Values(KeyCase{{"a word's first letter"}, {"Delete"}, {"&Delete"}},
                    KeyCase{{"keys given by hand are kept and taken first"},
                            {"Select All", "&Say Proposal"},
                            {"Select &All", "&Say Proposal"}},
                    // Qt's own text box menu, with its shortcuts after a tab.
                    KeyCase{{"a text box's menu"},
                            {"&Undo\tCtrl+Z", "&Redo\tCtrl+Shift+Z", "Cu&t\tCtrl+X",
                             "&Copy\tCtrl+C", "&Paste\tCtrl+V", "Delete", "Select All\tCtrl+A"},
                            {"&Undo\tCtrl+Z", "&Redo\tCtrl+Shift+Z", "Cu&t\tCtrl+X",
                             "&Copy\tCtrl+C", "&Paste\tCtrl+V", "&Delete", "&Select All\tCtrl+A"}},
                    KeyCase{{"no word's first letter free: the next free letter"},
                            {"&Say It", "&It", "Say"},
                            {"&Say It", "&It", "S&ay"}},
                    KeyCase{{"an ampersand shown is no key"}, {"&& Go"}, {"&& &Go"}},
                    KeyCase{{"every letter taken: left as it is"}, {"&Z", "Z"}, {"&Z", "Z"}},
                    KeyCase{{"keys are the same in either case"},
                            {"&add", "Add Words"},
                            {"&add", "Add &Words"}},
                    KeyCase{{"shortcut text gives no key"},
                            {"&Copy", "&All", "Cut\tCtrl+X"},
                            {"&Copy", "&All", "C&ut\tCtrl+X"}}),
    CaseName<KeyCase>);

// Letters come back in lower case, which lets keys be compared without regard to case, and 0 means
// the caption has no key.
TEST(AccessKeyOf, IsTheLetterAfterASingleAmpersand) {
    EXPECT_EQ(AccessKeyOf("Save &Log"), 'l');
    EXPECT_EQ(AccessKeyOf("Load && Say  Next &Word"), 'w');
    EXPECT_EQ(AccessKeyOf("Save && Sort"), 0);
    EXPECT_EQ(AccessKeyOf("Delete\tDel &x"), 0);
    EXPECT_EQ(AccessKeyOf("&2400"), '2');
}

} // namespace
