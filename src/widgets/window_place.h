// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The windows added to the program (import, history) open where the organiser last left them, at
// the size they had then; the program's own forms keep their fixed places. The place is kept in
// the user's settings under the window's objectName.

class QSettings;
class QWidget;

namespace rinkbook {

// Puts the window where it was last closed (when it was ever closed) and keeps its place and size
// whenever it is hidden or closed. Call it once the window has its objectName, before it is shown.
// True when a kept place was put back (else the window takes a first place of its own). No
// settings: nothing is remembered.
bool RememberWindowPlace(QWidget& window, QSettings* settings);

}  // namespace rinkbook
