// The soccer program's commands, menus and bars: one table of ids, texts, labels and prompts.
#include "soccerapp/program/SoccerFrameTable.h"

#include <wx/defs.h>

#include "appkit/KitEvents.h"
#include "appkit/KitMainFrame.h"
#include "soccerapp/program/SoccerToolIcons.h"

namespace {

// Builds the one table from which the kit's frame takes the soccer program's commands, menus and
// bars. Each command is described once in the list of commands; the menus, submenus, bars,
// palettes and drop-downs hold just its id, so a text changes in one place while an id must agree
// in every list that uses it. The first call to GetSoccerFrameTable runs MakeTable, which
// registers the toolbar symbols and then fills the table, and later calls hand back that same
// table. Nothing changes it afterwards, so checks and enabling have to come from the command
// handlers.
KIT_FRAME_TABLE MakeTable() {
  // Comes first so that a symbol is registered for the bars' commands before a caller can read the
  // table and make buttons from it. A command newly put on a bar below needs a row in the icon
  // list of SoccerToolIcons.cpp too.
  RegisterSoccerToolIcons();
  KIT_FRAME_TABLE t;
  // Each row gives the id, the menu text, the short text and the prompt. In the menu text & marks
  // the access key and a tab starts the shortcut, as in Ctrl+O. The prompt is a sentence, a
  // newline and a short title, but rows such as ID_ADVANCED_DESKTOP have the sentence alone, so
  // code that splits it must accept a missing newline. The closing true stands on commands with an
  // on and off state, such as the bar toggles; a row without it takes the default. Bare numbers
  // must match the same numbers in the lists below and in the icon list.
  t.commands = {
      // File
      {wxID_NEW, "&New Notes\tCtrl+N", "New Notes", "Start a new notes document\nNew Notes"},
      {ID_OPEN_SPORT_FILE, "&Open Sport File...\tCtrl+O", "Open", "Open a kick file\nOpen Sport File"},
      {wxID_CLOSE, "&Close", "Close", "Close the active kick\nClose"},
      {wxID_SAVE, "&Save\tCtrl+S", "Save", "Save the active kick\nSave"},
      {wxID_SAVEAS, "Save &As...", "Save As", "Save the active kick under a new name\nSave As"},
      {32806, "&Info...", "Info", "Show the kick's information and edit its notes\nInfo"},
      {ID_ANALYSIS_RESOLUTION, "&Analysis Resolution", "Resolution",
       "Choose the resolution of the next kick opened\nAnalysis Resolution"},
      {32821, "Save &Image", "Save Image", "Saves the active view as a bmp file image\nBitmap image file"},
      {57634, "Copy I&mage\tCtrl+C", "Copy Image", "Copies the selection and put it on the Clipboard\nCopy"},
      {57607, "&Print Image...\tCtrl+P", "Print Image", "Prints the active view image\nPrint"},
      {57609, "Print Pre&view", "Print Preview", "Display the print preview full page\nPrint Preview", true},
      {wxID_PRINT_SETUP, "P&rint Setup...", "Print Setup", "Change the printer and printing options\nPrint Setup"},
      {wxID_EXIT, "E&xit", "Exit", "Quit the application\nExit"},
      // View and bars
      {ID_STANDARD_BAR, "&Toolbar", "Toolbar", "Show or hide the toolbar\nToggle Toolbar", true},
      {ID_MAIN_BAR, "&Main Toolbar", "Main Toolbar", "Show or hide the main toolbar\nToggle Main Toolbar", true},
      {ID_CAMERA_BAR, "&Camera Bar", "Camera Bar", "Show or hide the camera bar\nToggle Camera Bar", true},
      {ID_DRAW_BAR, "&Draw Bar", "Draw Bar", "Show or hide the draw bar\nToggle Draw Bar", true},
      {ID_PLAYER_BAR, "&Golfer Bar", "Player Bar", "Show or hide the player bar\nToggle Player Bar", true},
      {ID_VIEW_BAR, "&View Bar", "View Bar", "Show or hide the view bar\nToggle View Bar", true},
      {CKitMainFrame::kStatusBarId, "&Status Bar", "Status Bar", "Show or hide the status bar\nToggle StatusBar", true},
      {CKitMainFrame::kPlayBarId, "&Play Bar", "Play Bar", "Show or hide the play bar\nToggle Play Bar", true},
      {ID_ZOOM_BAR, "&Zoom Bar", "Zoom Bar", "Show or hide the zoom bar\nToggle Zoom Bar", true},
      {32854, "&Wireframe", "Wireframe", "Draws the scene in a wireframe way\nWireframe", true},
      {32853, "&Normal", "Normal", "Draws the scene in a normal way\nNormal", true},
      {32855, "&Texture", "Texture", "Draws the scene in a textured way\nTexture", true},
      {33060, "Default Mode", "Default Mode", "Sets the view mode to the default one\n Default View Mode"},
      {32903, "Global &Axis", "Axis", "Draws the axes of the reference frame\nGlobal axis", true},
      {32922, "Backgroun&d", "Background", "Set background color\nBackground Color"},
      {32879, "&Customization", "Customization", "Gender, Skin Tone and Clothes customization"},
      // Play
      {ID_PLAY_FORWARDS, "Play &Forward", "Play", "Play the kick forward\nPlay", true},
      {ID_PLAY_BACKWARDS, "Play &Backward", "Backward", "Play the kick backward\nPlay Backward", true},
      {ID_PLAY_PAUSE, "&Pause", "Pause", "Pause the kick\nPause", true},
      {ID_STEP_FORWARD, "S&tep Forward", "Step", "One frame forward\nStep Forward", true},
      {ID_STEP_BACK, "&Step Backward", "Step Back", "One frame back\nStep Backward", true},
      {ID_QUICK_BACKWARD, "Q&uick Play Backward", "Quick Back", "Play backward three frames at a time\nQuick Backward",
       true},
      {ID_QUICK_FORWARD, "&Quick Play Forward", "Quick", "Play forward three frames at a time\nQuick Forward", true},
      {33013, "&Start", "Start", "Go to the first frame of the kick\nStart Position"},
      {33017, "&Impact", "Impact", "Go to the frame of the kick's impact\nImpact Position"},
      {33014, "&End", "End", "Go to the last frame of the kick\nEnd Position"},
      {32833, "&Continuous Mode", "Continuous", "Plays the kick again and again\nContinuous Mode", true},
      {ID_MOTION_MANAGER, "&Motion Manager", "Motion Manager", "Play control with frames and range\nMotion Manager"},
      {ID_PLAY_LESSON, "Play &Lesson", "Lesson", "Shows Lesson associated to File\nPlay Lesson"},
      // Player
      {32844, "&Center of Gravity", "Gravity",
       "Draws the point and trajectory of the center of gravity of the body\nCenter of Gravity", true},
      {32849, "&Shoulder Line", "Shoulder", "Draws a line between the shoulders\nShoulder Line", true},
      {32850, "&Hip Line", "Hip", "Draws a line between the hips\nHip Line", true},
      {32991, "&Lines", "Lines", "Draws lines joining several body points\nLines", true},
      {33064, "Target  Line", "Target", "Draws the target line\nTarget Line", true},
      {32840, "T&race Points", "Trace", "Draws the available points to select their trajectory velocity\nTrace points",
       true},
      {32998, "&Delete All Traces", "Delete Traces", "Deletes all the selected trace points \nDelete All Traces"},
      {32861, "&Path Manager", "Paths", "Choose the points whose paths are drawn\nPath Manager"},
      {ID_TRACE_POINTS_PALETTE, "Trace Points", "Trace", "Trace points and their deletion\nTrace Points"},
      // Analysis
      {32898, "&Legs", "Legs", "Shows the analysis of the legs\nLegs", true},
      {33030, "Posture", "Posture", "Shows the analysis of the posture\nPosture", true},
      {32807, "&Position", "Position", "Plots positions against time\nPosition", true},
      {32808, "&Velocity", "Velocity", "Plots velocities against time\nVelocity", true},
      {33033, "&Angle", "Angle", "Plots angles against time\nAngle", true},
      {33034, "An&gular Velocity", "Angular Velocity", "Plots angular velocities against time\nAngular Velocity",
       true},
      {ID_ANALYSIS_VALUES, "Analysis Values", "Values", "Shows the analysis values\nAnalysis Values", true},
      {ID_ADVANCED_GRAPHS, "Advanced Graphs", "Graphs", "Shows the advanced graphs\nAdvanced Graphs", true},
      {33045, "Numerical Values", "Values", "Shows the analysis values\nNumerical Values Dialog", true},
      {ID_SUMMARY, "&Summary", "Summary", "Shows the key values of every open kick side by side\nSummary"},
      {ID_ANALYSIS_OPTIONS, "Analysis &Options", "Options", "Choose the display units\nAnalysis Options"},
      // Camera
      {32774, "&Pan", "Pan",
       "Horizontal and Vertical Camera Movement by Dragging the Mouse\nCamera Pan Dragging Mouse", true},
      {32775, "&Rotate", "Rotate",
       "Horizontal and Vertical Rotation Camera Movement by Dragging the Mouse\nCamera Rotate Dragging Mouse", true},
      {32814, "&Behind", "Behind", "Selects the Right View\nRight View"},
      {32822, "&Right", "Right", "Selects the face on view\nFace On View"},
      {33016, "&Left", "Left", "Selects the Behind View\nBehind View"},
      {32823, "&Face On", "Face On", "Selects the Left View\nLeft View"},
      {32824, "&Overhead", "Overhead", "Selects the view over head\nOver Head View"},
      {32997, "&Reset", "Reset", "comes back to the default settings\n Reset"},
      {ID_CAMERA_VIEWS, "Camera Views", "Views", "Choose a camera view\nCamera Views"},
      {ID_POSITIONS, "Positions", "Positions", "Choose a position of the kick\nPositions"},
      // Draw
      {32802, "&Freehand", "Freehand", "Draws, dragging the mouse, a free form line\nFreehand Draw Dragging Mouse", true},
      {32803, "&Line", "Line", "Draws, dragging the mouse a straight line\nStraight Line Dragging Mouse", true},
      {32804, "&Circle", "Circle", "Draws, dragging the mouse, an ellipse\nCircle Dragging Mouse", true},
      {32805, "&Rectangle", "Rectangle", "Draws, dragging mouse, a rectangle\nRectangle Dragging Mouse", true},
      {32916, "Delete Las&t", "Delete Last", "Deletes the last drawed entity\nDelete Last"},
      {32837, "&Delete All", "Delete All", "Deletes all the shapes\nDelete All"},
      {32856, "Select C&olor", "Color", "Displays a dialog to select the drawing color\nLine Color Dialog"},
      {33057, "Red Color", "Red", "Sets the drawing color to red\nRed Line Color"},
      {33058, "Yellow Color", "Yellow", "Sets the drawing color to yellow\nYellow Line Color"},
      {32918, "Very Thin", "Very Thin", "Set the brush width to 1.0\nVery thin", true},
      {32919, "Thin", "Thin", "Set the brush width to 2.0\nThin", true},
      {32920, "Medium", "Medium", "Set the brush width to 3.0\nMedium", true},
      {32921, "Thick", "Thick", "Set the brush width to 4.0\nThick", true},
      // Window
      {ID_NEW_WINDOW, "&New Window", "New Window", "Open another window on the active kick\nNew Window"},
      {ID_TILE_VERTICALLY, "&Tile Vertically", "Tile", "Show every window side by side\nTile"},
      {ID_ADVANCED_DESKTOP, "&Advanced Desktop", "Advanced", "Switch between the basic and the advanced desktop", true},
      // Help
      {ID_HELP_CONTENTS, "&Contents and Index", "Contents", "Show the help contents\nHelp Contents"},
      {wxID_ABOUT, "&About 3D Kestrom...", "About", "Display program information, version number and copyright\nAbout"},
  };
  // The order matters, because the menus refer to these by position: the first is -1, the second
  // -2, the third -3. Put a new submenu at the end, or renumber the references. The play bar and
  // the zoom bar have their toggles here, but this table lists no buttons for them. The standard
  // bar's toggle is not here; it stands directly in the View menu.
  t.submenus = {{"Tool&bars",
                 {ID_MAIN_BAR, CKitMainFrame::kStatusBarId, 0, ID_CAMERA_BAR, ID_DRAW_BAR, 0, ID_PLAYER_BAR, ID_VIEW_BAR,
                  0, CKitMainFrame::kPlayBarId, ID_ZOOM_BAR}},
                {"P&ositions", {33013, 33017, 33014}},
                {"Advanced &Graphs", {32807, 32808, 33033, 33034}}};
  // In these lists a positive number is a command id, 0 a separator and a negative number a
  // submenu from the list above. So -1 in View opens the toolbars, -2 in Play the positions and -3
  // in Analysis the graphs. An id used here needs its row in the commands, which is where its text
  // comes from. Commands such as 33045, 32991 and ID_PLAY_LESSON appear in no menu and are reached
  // from the bars.
  t.menus = {
      {"&File",
       {wxID_NEW, ID_OPEN_SPORT_FILE, wxID_CLOSE, wxID_SAVE, wxID_SAVEAS, 0, 32806, ID_ANALYSIS_RESOLUTION, 0, 32821, 57634,
        57607, 57609, wxID_PRINT_SETUP, 0, wxID_EXIT}},
      {"&View", {ID_STANDARD_BAR, -1, 0, 32854, 32853, 32855, 33060, 0, 32903, 32922, 0, 32879}},
      {"&Play",
       {ID_PLAY_FORWARDS, ID_PLAY_BACKWARDS, ID_PLAY_PAUSE, 0, ID_STEP_FORWARD, ID_STEP_BACK, 0, ID_QUICK_BACKWARD,
        ID_QUICK_FORWARD, 0, -2, 32833, 0, ID_MOTION_MANAGER}},
      {"Pla&yer", {32844, 32849, 32850, 33064, 0, 32840, 32998, 32861}},
      {"&Analysis", {32898, 33030, -3, ID_SUMMARY, 0, ID_ANALYSIS_OPTIONS}},
      {"&Camera", {32774, 32775, 0, 32822, 32823, 32824, 33016, 32814, 0, 32997}},
      {"&Draw",
       {32802, 32803, 32804, 32805, 0, 32916, 32837, 0, 32856, 33057, 33058, 0, 32918, 32919, 32920, 32921}},
      {"&Window", {ID_NEW_WINDOW, ID_TILE_VERTICALLY, 0, ID_ADVANCED_DESKTOP}},
      {"&Help", {ID_HELP_CONTENTS, 0, wxID_ABOUT}},
  };
  // The basic desktop's bar: buttons with texts; Views, Positions and Trace
  // open their palettes on press.
  t.mainBar = {ID_MAIN_BAR,
               "Main",
               {ID_OPEN_SPORT_FILE, 0, ID_PLAY_PAUSE, ID_PLAY_FORWARDS, 0, ID_CAMERA_VIEWS, 32997, ID_POSITIONS, 0,
                ID_TRACE_POINTS_PALETTE, 33045, 32991, 0, ID_PLAY_LESSON},
               wxSize(48, 32),
               true,
               {5, 7, 9}};
  // Each palette ties a button of the main bar to a picture and to the commands of its cells. The
  // ids must stand in the order in which the picture shows them: 207 runs Right, Face On,
  // Overhead, Left, Behind, hence 32822, 32823, 32824, 33016, 32814. The count must fit as well,
  // since a picture holds a normal and a pressed look for each command: 5 commands x 2 looks x 59
  // gives its width of 590.
  t.palettes = {{ID_CAMERA_VIEWS, kSoccerCameraViewsBitmap, {32822, 32823, 32824, 33016, 32814}},
                {ID_POSITIONS, kSoccerPositionsBitmap, {33013, 33017, 33014}},
                {ID_TRACE_POINTS_PALETTE, kSoccerTraceBitmap, {32840, 32998}}};
  // The menus of two buttons on the player bar. The second repeats the four ids of the Advanced
  // Graphs submenu, so a plot kind added to one belongs in the other too.
  t.dropDownMenus = {{ID_ANALYSIS_VALUES, {"", {32898, 33030}}},
                     {ID_ADVANCED_GRAPHS, {"", {32807, 32808, 33033, 33034}}}};
  // The context menu of the basic desktop's bar offers just that bar and the status bar.
  t.basicBarMenu = {"", {ID_MAIN_BAR, CKitMainFrame::kStatusBarId}};
  // The advanced desktop's counterpart: the status bar and the same five bars that smallBars
  // describes. A small bar added there needs its toggle here and in the commands.
  t.advancedBarMenu = {"",
                       {ID_STANDARD_BAR, CKitMainFrame::kStatusBarId, 0, ID_CAMERA_BAR, ID_DRAW_BAR, 0, ID_PLAYER_BAR,
                        ID_VIEW_BAR}};
  // The image size shared by the five small bars, against 48 x 32 on the main bar. The symbols are
  // drawn in code, so one painter serves both sizes.
  const wxSize small(16, 15);
  // Each bar has its toggle's id, a title, its buttons with 0 as separator, and the image size.
  // The bar's id is also the command that shows or hides it, so the two must stay the same number.
  // A command may sit on several bars: 33013 is on the camera bar and in the positions palette.
  t.smallBars = {
      {ID_STANDARD_BAR, "Standard", {ID_OPEN_SPORT_FILE, wxID_SAVE, 57634, 57607, ID_PLAY_LESSON}, small},
      {ID_CAMERA_BAR, "Camera",
       {32774, 32775, 0, 32822, 32823, 32824, 33016, 32814, 0, 33013, 33017, 33014, 0, ID_MOTION_MANAGER, 32997},
       small},
      {ID_DRAW_BAR, "Draw", {32802, 32803, 32804, 32805, 0, 33058, 33057, 0, 32916, 32837}, small},
      {ID_PLAYER_BAR, "Player",
       {32844, 32849, 32850, 0, 32840, 32998, 0, ID_ANALYSIS_VALUES, 33064, ID_ADVANCED_GRAPHS}, small},
      {ID_VIEW_BAR, "View", {32854, 32853, 32855, 32903, 0, ID_NEW_WINDOW}, small},
  };
  return t;
}

}  // namespace

// The reference stays valid until the program ends, so callers may keep it and need not copy the
// table.
const KIT_FRAME_TABLE& GetSoccerFrameTable() {
  // Built on the first call and not at program start, which keeps the registration of the symbols
  // out of static initialization. The language makes this happen once, even if two threads arrive
  // together.
  static const KIT_FRAME_TABLE table = MakeTable();
  return table;
}
