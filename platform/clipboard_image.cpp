// ClipboardImage: images of the views on the clipboard, and the pixel layout they come in.
#include "platform/clipboard_image.h"

#include <wx/clipbrd.h>
#include <wx/dataobj.h>

// Carries pictures between the views and the clipboard as wxImage. FromBottomUpBgr turns the
// captured rows over and swaps blue with red, Copy offers an image as a bitmap and Paste fetches
// one. Failure shows as false or an invalid image.
wxImage ClipboardImage::FromBottomUpBgr(int width, int height, const std::uint8_t* pixels,
                                        int rowBytes) {
  if (width < 1 || height < 1 || !pixels || rowBytes < 3 * width) return wxImage();
  wxImage image(width, height, false);
  unsigned char* out = image.GetData();
  for (int y = 0; y < height; ++y) {
    // With height 3, y = 0 reads source row 2. The source steps by rowBytes to pass the padding;
    // the output rows are tight.
    const std::uint8_t* row = pixels + static_cast<std::size_t>(height - 1 - y) * rowBytes;
    unsigned char* dst = out + static_cast<std::size_t>(y) * width * 3;
    for (int x = 0; x < width; ++x) {
      dst[3 * x + 0] = row[3 * x + 2];
      dst[3 * x + 1] = row[3 * x + 1];
      dst[3 * x + 2] = row[3 * x + 0];
    }
  }
  return image;
}

bool ClipboardImage::Copy(const wxImage& image) {
  if (!image.IsOk()) return false;
  // Keeps the clipboard open until the function returns, by whichever path.
  wxClipboardLocker lock;
  if (!lock) return false;
  // The clipboard owns the data object from here on.
  return wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
}

wxImage ClipboardImage::Paste() {
  wxClipboardLocker lock;
  if (!lock || !wxTheClipboard->IsSupported(wxDF_BITMAP)) return wxImage();
  wxBitmapDataObject data;
  if (!wxTheClipboard->GetData(data)) return wxImage();
  return data.GetBitmap().ConvertToImage();
}
