// The golf program's commands, menus and bars: one table of ids, texts, labels and prompts.
#include "golfapp/program/GolfCommands.h"

#include <wx/defs.h>

#include "appkit/KitEvents.h"
#include "golfapp/program/GolfToolIcons.h"

namespace {

// Builds the one table that describes the frame's commands, menus, button bars and drop-down
// palettes, and hands it out as a shared constant. Everything hangs on command ids: the command
// list gives each id its texts, and the menus, bars and palettes that follow are just ordered
// lists of those ids. The toolbar pictures are keyed by the same ids and are registered as part of
// building the table. The first call to the accessor triggers the build, and later calls return
// the same object. An id changed in one place therefore has to change in every list that uses it,
// and in the icon registration.
KIT_FRAME_TABLE MakeTable() {
  // Runs before the table is filled, so whoever receives the table can rely on the button painters
  // having been registered. The painters are filed under the command ids used below, and the bars
  // themselves carry no picture, only ids.
  RegisterGolfToolIcons();
  KIT_FRAME_TABLE t;
  // Each entry holds the id, the menu text, a short label and a prompt. In the menu text & marks
  // the mnemonic letter and a tab precedes the shortcut, so "Copy I&mage\tCtrl+C" shows Copy Image
  // with m underlined and Ctrl+C as its key. Some prompts carry a second text after a newline.
  // Entries without the closing true leave that field at its default. Every id used in the menus,
  // bars and palettes below has its entry here, so a new command starts with a line in this list.
  t.commands = {
      // File
      {ID_OPEN_SWING, "&Open Swing...\tCtrl+O", "Open", "Open a swing file"},
      {wxID_CLOSE, "&Close", "Close", "Close the active swing"},
      {wxID_SAVE, "&Save\tCtrl+S", "Save", "Save the active swing"},
      {wxID_SAVEAS, "Save &As...", "Save As", "Save the active swing under a new name"},
      {ID_FILE_INFO, "&Info...", "Info", "Show the swing's information and edit its notes"},
      {ID_SAVE_IMAGE, "Save &Image", "Save Image", "Saves the active view as a bmp file image\nBitmap image file"},
      {ID_COPY_IMAGE, "Copy I&mage\tCtrl+C", "Copy Image", "Copies the selection and put it on the Clipboard\nCopy"},
      {ID_PRINT_IMAGE, "&Print Image...\tCtrl+P", "Print Image", "Prints the active view image\nPrint"},
      {wxID_PRINT_SETUP, "P&rint Setup...", "Print Setup", "Change the printer and printing options\nPrint Setup"},
      {wxID_EXIT, "E&xit", "Exit", "Quit the application"},
      // View and bars
      {ID_SHOW_FILE_BAR, "&Toolbar", "Toolbar", "Show or hide the file bar", true},
      {32939, "&Main Toolbar", "Main Toolbar", "Show or hide the main toolbar", true},
      {32976, "&Camera Bar", "Camera Bar", "Show or hide the camera bar", true},
      {32979, "&Draw Bar", "Draw Bar", "Show or hide the draw bar", true},
      {32985, "&Golfer Bar", "Golfer Bar", "Show or hide the golfer bar", true},
      {32982, "&View Bar", "View Bar", "Show or hide the view bar", true},
      {33015, "&Status Bar", "Status Bar", "Show or hide the status bar", true},
      {32994, "&Play Bar", "Play Bar", "Show or hide the play bar", true},
      // Play
      {ID_PLAY_FORWARDS, "Play &Forward", "Play", "Play the swing forward", true},
      {ID_PLAY_BACKWARDS, "Play &Backward", "Backward", "Play the swing backward", true},
      {ID_PLAY_PAUSE, "&Pause", "Pause", "Pause the swing", true},
      {ID_STEP_FORWARD, "S&tep Forward", "Step", "One frame forward", true},
      {ID_STEP_BACK, "&Step Backward", "Step Back", "One frame back", true},
      {ID_QUICK_BACKWARD, "Q&uick Play Backward", "Quick Back", "Play backward three frames at a time", true},
      {ID_QUICK_FORWARD, "&Quick Play Forward", "Quick", "Play forward three frames at a time", true},
      {32829, "&Complete", "Complete", "Plays the complete swing", true},
      {32830, "&Back Swing", "Back Swing", "Plays the back swing", true},
      {32831, "&Down Swing", "Down Swing", "Plays the down swing", true},
      {32832, "&Follow Through", "Follow Through", "Plays the follow through", true},
      {32833, "&Continuous Mode", "Continuous", "Plays the swing again and again", true},
      {33026, "Play Delay", "Play Delay", "Open Play Delay Dialog"},
      // Camera
      {32774, "&Pan", "Pan",
       "Horizontal and Vertical Camera Movement by Dragging the Mouse\nCamera Pan Dragging Mouse", true},
      {32775, "&Rotate", "Rotate",
       "Horizontal and Vertical Rotation Camera Movement by Dragging the Mouse\nCamera Rotate Dragging Mouse", true},
      {32814, "&Down The Line", "Down The Line", "Selects the down line view\nDown Line View"},
      {32823, "&From The Target", "From The Target", "Selects the view from target\nFrom Target View"},
      {32822, "&Face On", "Face On", "Selects the face on view\nFace On View"},
      {32824, "&Overhead", "Overhead", "Selects the view over head\nOver Head View"},
      {32925, "P&utter View", "Putter View", "Shows the putter club and its path\nPutter View", true},
      {32882, "&Start Swing", "Start", "Set start swing position at the start of back swing phase\nStart Swing Position"},
      {32883, "&Top Swing", "Top", "Set top position at the start of down swing phase\nTop Swing Position"},
      {32890, "&Impact", "Impact", "Set impact position, at the start of follow through phase\nImpact Position"},
      {32885, "&End Swing", "End", "Set end swing position\nEnd Swing Position"},
      {32997, "&Reset", "Reset", "comes back to the default settings\n Reset"},
      {33025, "&Background Color...", "Background", "Choose the background colour"},
      {ID_VIEWS_PALETTE, "&Views", "Views", "Choose a camera view"},
      {ID_POSITIONS_PALETTE, "&Positions", "Positions", "Choose a swing position"},
      // Draw
      {32802, "&Freehand", "Freehand", "Draws, dragging the mouse, a free form line\nFreehand Draw Dragging Mouse", true},
      {32803, "&Line", "Line", "Draws, dragging the mouse a straight line\nStraight Line Dragging Mouse", true},
      {32804, "&Circle", "Circle", "Draws, dragging the mouse, an ellipse\nCircle Dragging Mouse", true},
      {32805, "&Rectangle", "Rectangle", "Draws, dragging mouse, a rectangle\nRectangle Dragging Mouse", true},
      {32916, "Delete Las&t", "Delete Last", "Erases the last drawed entity\nErase Last"},
      {32837, "&Delete All", "Delete All", "Erases all the shapes\nErase All"},
      {33016, "Yellow Color", "Yellow", "Sets the drawing color to yellow\nYellow Line Color"},
      {33017, "Red Color", "Red", "Sets the drawing color to red\nRed Line Color"},
      // Golfer
      {32843, "&Weight Transfer", "Weight", "Draws two arrows that represent the weight transfer\nWeight Transfer", true},
      {32844, "&Center of Gravity", "Gravity",
       "Draws the point and trajectory of the center of gravity of the body\nCenter of Gravity", true},
      {32846, "&Spine Angle", "Spine", "Draws the spine angle\nSpine Angle", true},
      {33027, "&Neck Angle", "Neck", "Draws the neck angle", true},
      {32848, "Shaft Set &Up Line", "Shaft", "Draws the shaft set up line\nShaft Set Up Line", true},
      {32845, "&Alignment Plane", "Alignment",
       "Draws the aligment plane defined by the position of the shoulders\nAligment Plane", true},
      {32928, "Clu&b Direction", "Club", "shows an arrow that represents the club orientation \nClub Direction", true},
      {32849, "&Shoulder Line", "Shoulder", "Draws a line between the shoulders\nShoulder Line", true},
      {32850, "&Hip Line", "Hip", "Draws a line between the hips\nHip Line", true},
      {32838, "&Swing Planes", "Planes", "Draws the golf club trajectory\nSwing Planes", true},
      {32840, "T&race Point", "Trace", "Draws the available points to select their trajectory velocity\nTrace points", true},
      {32998, "&Delete All Traces", "Delete Traces", "Deletes all the selected trace points \nDelete All Traces"},
      {32898, "&Numerical Values", "Values", "Displays a dialog with numerical values\nNumerical Values Dialog", true},
      {32842, "&Target Line", "Target",
       "Draw an arrrow that represents the direction of the target point\nTarget Line", true},
      {32991, "&Lines", "Lines", "Draws lines joining several body points\nLines", true},
      // View
      {32854, "&Wireframe", "Wireframe", "Draws the scene in a wireframe way\nWireframe", true},
      {32853, "&Normal", "Normal", "Draws the scene in a normal way\nNormal", true},
      {32855, "&Texture", "Texture", "Draws the scene in a textured way\nTexture", true},
      // The view's customisation, sketch and render commands
      {ID_CUSTOMIZATION, "&Customization", "Customization",
       "Changes the characterictics of the golfer and the club\nCustomization"},
      {33018, "Default Mode", "Default Mode", "Sets the view mode to the default one\n Default View Mode"},
      {32856, "C&olor", "Color", "Displays a dialog to select the drawing color\nLine Color Dialog"},
      {32918, "Very Thin", "Very Thin", "Set the brush width to 1.0\nVery thin", true},
      {32919, "Thin", "Thin", "Set the brush width to 2.0\nThin", true},
      {32920, "Medium", "Medium", "Set the brush width to 3.0\nMedium", true},
      {32921, "Thick", "Thick", "Set the brush width to 4.0\nThick", true},
      {32922, "Backgroun&d", "Background", "Set background color\nBackground Color"},
      {ID_PRINT_PREVIEW, "Print Pre&view", "Print Preview", "Display the print preview full page\nPrint Preview", true},
      // Window
      {ID_NEW_WINDOW, "&New Window", "New Window", "Open another window on the active swing"},
      {ID_TILE_VERTICALLY, "&Tile Vertically", "Tile", "Show every window side by side"},
      {ID_NEW_WINDOW_AND_TILE, "New Window and &Tile", "New View", "Open another window and show them side by side"},
      {ID_ADVANCED_DESKTOP, "&Advanced Desktop", "Advanced", "Switch between the basic and the advanced desktop", true},
      // Help
      {ID_HELP_CONTENTS, "&Contents", "Contents", "Show the help contents"},
      {ID_HELP_INDEX, "&Index...", "Index", "Show the help index"},
      {wxID_ABOUT, "&About 3D Orvex...", "About", "Show the program's version"},
  };
  // The order of these three matters, because the menus refer to them by position rather than by
  // title: -1 is Tool Bars, -2 is Swing Phase and -3 is Swing Position. Inserting one in front of
  // the others would shift what those negative numbers select, so add new ones at the end.
  t.submenus = {{"Tool &Bars", {32939, 32976, 32979, 32985, 32982, 33015, 32994}},
                {"S&wing Phase", {32829, 32830, 32831, 32832}},
                {"Swin&g Position", {32882, 32883, 32890, 32885}}};
  // Within a menu a positive number is a command id, 0 is a separator and a negative number pulls
  // in a submenu from the list above. The Play menu's 0, -2, -3, 32833 thus gives a separator,
  // Swing Phase, Swing Position and then Continuous Mode. Four commands appear in no menu and are
  // reached from a bar instead: the two palette buttons and Lines (32991) on the main bar, and
  // 33025 on the camera bar.
  t.menus = {
      {"&File",
       {ID_OPEN_SWING, wxID_CLOSE, wxID_SAVE, wxID_SAVEAS, 0, ID_FILE_INFO, 0, ID_SAVE_IMAGE, ID_COPY_IMAGE,
        ID_PRINT_IMAGE, ID_PRINT_PREVIEW, wxID_PRINT_SETUP, 0, wxID_EXIT}},
      {"&View", {ID_SHOW_FILE_BAR, -1, 0, 32854, 32853, 32855, 33018, 0, 32922, 0, ID_CUSTOMIZATION}},
      {"&Play",
       {ID_PLAY_FORWARDS, ID_PLAY_BACKWARDS, ID_PLAY_PAUSE, 0, ID_STEP_FORWARD, ID_STEP_BACK, 0, ID_QUICK_BACKWARD,
        ID_QUICK_FORWARD, 0, -2, -3, 32833, 33026}},
      {"&Golfer", {32845, 32850, 32849, 32846, 33027, 32844, 32843, 32928, 0, 32848, 32842}},
      {"&Swing", {32838, 32840, 32998, 32898}},
      {"&Camera", {32774, 32775, 0, 32822, 32814, 32823, 32824, 0, 32997, 32925}},
      {"&Draw",
       {32802, 32803, 32804, 32805, 0, 32916, 32837, 0, 32856, 33017, 33016, 0, 32918, 32919, 32920, 32921}},
      {"&Window", {ID_NEW_WINDOW, ID_TILE_VERTICALLY, ID_NEW_WINDOW_AND_TILE, 0, ID_ADVANCED_DESKTOP}},
      {"&Help", {ID_HELP_CONTENTS, ID_HELP_INDEX, 0, wxID_ABOUT}},
  };
  // The bar's id, 32939, is also the id of the command that shows or hides it, so the two must
  // stay equal. Counted from zero with separators included, the palette buttons stand at places 5
  // and 7 of the item list, which match the closing {5, 7}. Check that pair whenever an item is
  // added, removed or moved ahead of them.
  t.mainBar = {32939,
               "Main",
               {ID_OPEN_SWING, 0, ID_PLAY_PAUSE, ID_PLAY_FORWARDS, 0, ID_VIEWS_PALETTE, 32997, ID_POSITIONS_PALETTE, 0,
                32838, 32843, 0, 32991, ID_NEW_WINDOW_AND_TILE},
               wxSize(48, 32),
               true,
               {5, 7}};
  // The ids must follow the order of the images in bitmaps 207 and 209, which is neither the
  // menu's order nor the camera bar's. Each bitmap holds four normal images of 59 pixels and then
  // the four pressed ones. Overhead (32824) is at index 2, so its normal image starts at x = 2 *
  // 59 = 118 and its pressed one at (4 + 2) * 59 = 354. Swapping two ids here would put a picture
  // on the wrong command. Both bitmaps are registered separately, by RegisterGolfBitmaps.
  t.palettes = {{ID_VIEWS_PALETTE, 207, {32814, 32822, 32824, 32823}},
                {ID_POSITIONS_PALETTE, 209, {32882, 32883, 32890, 32885}}};
  // Carries the same title as the first submenu but a shorter list: just the main bar and the
  // status bar.
  t.basicBarMenu = {"Tool &Bars", {32939, 33015}};
  // The counterpart for the advanced desktop lists the status bar and the camera, draw, golfer and
  // view bars, and leaves out the main bar. The file bar is in neither list, since it has its own
  // toggle at the top of the View menu.
  t.advancedBarMenu = {"Tool &Bars", {33015, 32976, 32979, 32985, 32982}};
  // One size for all five small bars, kept in a single place so that their buttons stay alike; the
  // main bar sets its own 48 x 32.
  const wxSize small(16, 15);
  // As with the main bar, each bar's id equals that of its show or hide command: 59392 is the
  // value of ID_SHOW_FILE_BAR, and 32976, 32979, 32985 and 32982 are the bar toggles in the
  // command list. A 0 among the items separates groups. Each command placed on a bar here has a
  // painter in RegisterGolfToolIcons, so a new button needs one there as well.
  t.smallBars = {
      {59392, "File", {ID_OPEN_SWING, wxID_SAVE, ID_COPY_IMAGE, ID_PRINT_IMAGE}, small},
      {32976, "Camera",
       {32774, 32775, 0, 32814, 32823, 32822, 32824, 32925, 0, 32882, 32883, 32890, 32885, 32997, 33025}, small},
      {32979, "Draw", {32802, 32803, 32804, 32805, 0, 32916, 32837, 33016, 33017}, small},
      {32985, "Golfer",
       {32843, 32844, 32846, 32848, 32845, 32928, 0, 32849, 32850, 0, 32838, 32840, 32998, 32898, 32842}, small},
      {32982, "View", {32854, 32853, 32855, 0, ID_NEW_WINDOW_AND_TILE}, small},
  };
  return t;
}

}  // namespace

// Callers get a reference to a constant object that lives until the program ends, so they may keep
// the reference but cannot alter the table.
const KIT_FRAME_TABLE& GetGolfFrameTable() {
  // Being a local static, the table is built on the first call and not at program start, and
  // concurrent first calls wait for a single build. This also keeps the icon registration inside
  // MakeTable from being repeated on each call. If the build throws, the table counts as not yet
  // made and the next call tries again.
  static const KIT_FRAME_TABLE table = MakeTable();
  return table;
}
