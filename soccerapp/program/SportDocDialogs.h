// What the soccer document asks of the main frame's Motion Manager and of the Path Manager dialog.
#pragma once

#include <string>
#include <vector>

class CPlaybackBuffer;

// The Path Manager dialog (CPathManagerDlg, run through the message seam)
// over the selectable names and the names selected now; true with the
// chosen names on OK, false on Cancel.
bool AskPathManager(const std::vector<std::string>& selectable, const std::vector<std::string>& selected,
                    std::vector<std::string>* chosen);
// A reset closes the main frame's Motion Manager.
void CloseMotionManager();
// A document's playback buffer is about to be freed: the main frame's Motion
// Manager lets go of it when it holds it. Nothing without a main frame.
void ReleaseMotionManager(const CPlaybackBuffer* buffer);
