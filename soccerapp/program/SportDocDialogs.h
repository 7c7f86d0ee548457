// What the soccer document asks of the main frame's Motion Manager and of the Path Manager dialog.
#pragma once

class CPlaybackBuffer;
struct SOCCER_DOCUMENT_HOOKS;

// Fills the document's hooks that open or close these dialogs: the Path
// Manager (CPathManagerDlg, run through the message seam) and the reset's
// closing of the Motion Manager.
void SetSportDialogHooks(SOCCER_DOCUMENT_HOOKS* hooks);
// A document's playback buffer is about to be freed: the main frame's Motion
// Manager lets go of it when it holds it. Nothing without a main frame.
void ReleaseMotionManager(const CPlaybackBuffer* buffer);
