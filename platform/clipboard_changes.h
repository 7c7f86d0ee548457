// ClipboardChanges: how many times the desktop's clipboard has changed hands, as the display tells it.
#pragma once

// Each copy, in this program or another, gives the desktop's clipboard
// (Ctrl+C, Ctrl+V) a new owner, and the display says so: the count of
// such changes since the first call. -1 where the display does not tell
// (the clipboard itself must then be asked when it matters). Asking the
// clipboard what it holds is a round trip to the owner through the X server;
// this count costs nothing.
long ClipboardChangeCount();
