#pragma once

#include "video/player.h"

namespace klatkarz {

// The picture's rectangle inside a panel of panel_width × panel_height: the video's aspect
// ratio kept, the panel filled in one direction and the picture centred in the other. A panel
// height of 0 counts as 1; the video's size must not be 0.
VideoRect FitVideoRect(int panel_width, int panel_height, int video_width, int video_height);

}  // namespace klatkarz
