// The kit's event types.
#include "appkit/KitEvents.h"

// Creates the event type objects through which bars, sliders, wheels and views exchange values; wx
// assigns their numbers at run time, so they cannot be switch labels.
wxDEFINE_EVENT(EVT_KIT_SET_PLAY_COMMAND, wxCommandEvent);
wxDEFINE_EVENT(EVT_KIT_SET_FRAME, wxCommandEvent);
wxDEFINE_EVENT(EVT_KIT_FRAME_PICKED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KIT_ORBIT_YAW, wxCommandEvent);
wxDEFINE_EVENT(EVT_KIT_ORBIT_PITCH, wxCommandEvent);
wxDEFINE_EVENT(EVT_KIT_FIELD_OF_VIEW, wxCommandEvent);
wxDEFINE_EVENT(EVT_KIT_WHEEL_MOVED, wxCommandEvent);
wxDEFINE_EVENT(EVT_KIT_STRIP_RELEASED, wxCommandEvent);
