// ScrollBars: how a window's scroll bars sit beside its content.
#pragma once

class wxWindow;

// Puts the window's scroll bars beside its content, shown while they are
// needed, as the desktop's classic bars: GTK's own lie over the content and
// fade in and out after every scroll or change of length, and each step of
// their fading draws the content under them again (in a long text, the
// lines beside the bar, dozens of times after each key). False when the
// window has no scroll bars of GTK's.
bool PutScrollBarsBeside(wxWindow& window);
