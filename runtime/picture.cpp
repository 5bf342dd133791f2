// Pictures decoded by the platform (OLE's picture object reads JPEG).
#include <ocidl.h>
#include <olectl.h>

#include <cstring>

#include "runtime/window_internal.h"

namespace rt::detail {

HBITMAP DecodePicture(const void* bytes, std::size_t size) {
  if (bytes == nullptr || size == 0) return nullptr;
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (memory == nullptr) return nullptr;
  void* dst = GlobalLock(memory);
  std::memcpy(dst, bytes, size);
  GlobalUnlock(memory);
  IStream* stream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(memory, TRUE, &stream))) {
    GlobalFree(memory);
    return nullptr;
  }
  IPicture* picture = nullptr;
  HRESULT hr = OleLoadPicture(stream, static_cast<LONG>(size), FALSE, IID_IPicture,
                              reinterpret_cast<void**>(&picture));
  stream->Release();
  if (FAILED(hr) || picture == nullptr) return nullptr;
  OLE_HANDLE handle = 0;
  HBITMAP copy = nullptr;
  if (SUCCEEDED(picture->get_Handle(&handle)) && handle != 0) {
    // The picture object owns its bitmap; keep a copy of our own.
    copy = static_cast<HBITMAP>(CopyImage(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)),
                                          IMAGE_BITMAP, 0, 0, 0));
  }
  picture->Release();
  return copy;
}

SIZE BitmapSize(HBITMAP bitmap) {
  BITMAP info{};
  SIZE size{0, 0};
  if (bitmap != nullptr && GetObjectA(bitmap, sizeof info, &info) != 0) {
    size.cx = info.bmWidth;
    size.cy = info.bmHeight;
  }
  return size;
}

void DrawBitmap(HDC dc, HBITMAP bitmap) {
  HDC mem = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(mem, bitmap);
  SIZE size = BitmapSize(bitmap);
  BitBlt(dc, 0, 0, size.cx, size.cy, mem, 0, 0, SRCCOPY);
  SelectObject(mem, old);
  DeleteDC(mem);
}

}  // namespace rt::detail
