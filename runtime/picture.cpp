// Pictures decoded by the platform (OLE's picture object reads JPEG).
#include <ocidl.h>
#include <olectl.h>

#include <cstring>

#include "runtime/handles.h"
#include "runtime/window_internal.h"

namespace rt::detail {

HBITMAP DecodePicture(const void* bytes, std::size_t size) {
  if (bytes == nullptr || size == 0) return nullptr;
  OwnedGlobal memory(GlobalAlloc(GMEM_MOVEABLE, size));
  if (!memory) return nullptr;
  void* dst = GlobalLock(memory.get());
  if (dst == nullptr) return nullptr;
  std::memcpy(dst, bytes, size);
  GlobalUnlock(memory.get());
  IStream* rawStream = nullptr;
  if (FAILED(CreateStreamOnHGlobal(memory.get(), TRUE, &rawStream))) return nullptr;
  memory.release();  // the stream frees it when it goes
  OwnedCom<IStream> stream(rawStream);
  IPicture* rawPicture = nullptr;
  HRESULT hr = OleLoadPicture(stream.get(), static_cast<LONG>(size), FALSE, IID_IPicture,
                              reinterpret_cast<void**>(&rawPicture));
  stream.reset();
  OwnedCom<IPicture> picture(rawPicture);
  if (FAILED(hr) || !picture) return nullptr;
  OLE_HANDLE handle = 0;
  if (FAILED(picture.get()->get_Handle(&handle)) || handle == 0) return nullptr;
  // The picture object owns its bitmap; keep a copy of our own.
  return static_cast<HBITMAP>(CopyImage(reinterpret_cast<HBITMAP>(static_cast<UINT_PTR>(handle)),
                                        IMAGE_BITMAP, 0, 0, 0));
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
  OwnedDc mem(CreateCompatibleDC(dc));
  if (!mem) return;
  HGDIOBJ old = SelectObject(mem.get(), bitmap);
  SIZE size = BitmapSize(bitmap);
  BitBlt(dc, 0, 0, size.cx, size.cy, mem.get(), 0, 0, SRCCOPY);
  SelectObject(mem.get(), old);  // the bitmap is the caller's: put the context's own back
}

}  // namespace rt::detail
