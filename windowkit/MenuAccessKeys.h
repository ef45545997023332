// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMenu;

// Gives every item of the menu that has a caption but no access key one of its own
// (WithAccessKeys): the items Qt's own text boxes bring (Delete, Select All), and any added
// to a menu after the ones whose keys were chosen by hand. Called just before it pops up.
void GiveAccessKeys(QMenu& menu);
