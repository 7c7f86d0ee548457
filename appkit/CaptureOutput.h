// What a view's capture becomes: a BMP file, the bitmap to print (in memory), a clipboard image.
#pragma once

#include <wx/image.h>

struct KIT_CAPTURED_IMAGE;
class CDib;

// A capture as a BMP file (WriteBitmapFile with MakeCaptureBitmapInfo's
// header): 0, or -1 when it cannot be written (an existing file then keeps
// its bytes).
int WriteCaptureBitmapFile(const char* path, const KIT_CAPTURED_IMAGE& image);

// The capture's BMP bytes read into dib through a stream in memory: no file
// is written. False (the CDib has shown its read error) when it cannot be read.
bool LoadCaptureIntoDib(const KIT_CAPTURED_IMAGE& image, CDib& dib);

// The capture as an image, top row first; invalid for an empty capture.
wxImage MakeCaptureImage(const KIT_CAPTURED_IMAGE& image);
