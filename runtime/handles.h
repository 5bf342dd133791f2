#pragma once
// Owned Windows handles: one owner each, movable, never copied.
#include <windows.h>

#include <utility>

#include "runtime/win_api.h"

namespace rt {

template <typename Traits>
class Owned {
 public:
  using Handle = typename Traits::Handle;
  Owned() = default;
  explicit Owned(Handle h) : h_(Traits::Valid(h) ? h : Traits::None()) {}
  ~Owned() { reset(); }
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  Owned(Owned&& o) noexcept : h_(std::exchange(o.h_, Traits::None())) {}
  Owned& operator=(Owned&& o) noexcept {
    if (this != &o) {
      reset();
      h_ = std::exchange(o.h_, Traits::None());
    }
    return *this;
  }
  Handle get() const { return h_; }
  explicit operator bool() const { return Traits::Valid(h_); }
  Handle release() { return std::exchange(h_, Traits::None()); }
  void reset(Handle h = Traits::None()) {
    if (Traits::Valid(h_)) Traits::Close(h_);
    h_ = Traits::Valid(h) ? h : Traits::None();
  }

 private:
  Handle h_ = Traits::None();
};

struct KernelHandleTraits {
  using Handle = HANDLE;
  static Handle None() { return INVALID_HANDLE_VALUE; }
  static bool Valid(Handle h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
  static void Close(Handle h) { CloseHandle(h); }
};
struct GdiObjectTraits {
  using Handle = HGDIOBJ;
  static Handle None() { return nullptr; }
  static bool Valid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { DeleteObject(h); }
};
// Through the API table, so a test sees every icon go.
struct IconTraits {
  using Handle = HICON;
  static Handle None() { return nullptr; }
  static bool Valid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { win::api().DestroyIcon(h); }
};
struct FindTraits {
  using Handle = HANDLE;
  static Handle None() { return INVALID_HANDLE_VALUE; }
  static bool Valid(Handle h) { return h != INVALID_HANDLE_VALUE && h != nullptr; }
  static void Close(Handle h) { FindClose(h); }
};
struct MenuTraits {
  using Handle = HMENU;
  static Handle None() { return nullptr; }
  static bool Valid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { DestroyMenu(h); }
};

// A device context the program made (CreateCompatibleDC); one borrowed with
// GetDC goes back with ReleaseDC and is never held here.
struct DeviceContextTraits {
  using Handle = HDC;
  static Handle None() { return nullptr; }
  static bool Valid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { DeleteDC(h); }
};
struct GlobalMemoryTraits {
  using Handle = HGLOBAL;
  static Handle None() { return nullptr; }
  static bool Valid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { GlobalFree(h); }
};
// One reference to a COM object.
template <typename Interface>
struct ComTraits {
  using Handle = Interface*;
  static Handle None() { return nullptr; }
  static bool Valid(Handle h) { return h != nullptr; }
  static void Close(Handle h) { h->Release(); }
};

using OwnedHandle = Owned<KernelHandleTraits>;
using OwnedGdiObject = Owned<GdiObjectTraits>;
using OwnedIcon = Owned<IconTraits>;
using OwnedFind = Owned<FindTraits>;
using OwnedMenu = Owned<MenuTraits>;
using OwnedDc = Owned<DeviceContextTraits>;
using OwnedGlobal = Owned<GlobalMemoryTraits>;
template <typename Interface>
using OwnedCom = Owned<ComTraits<Interface>>;

// A handle someone else owns: never closed here. Kept as its own type so the
// difference shows at every use.
template <typename H>
struct Borrowed {
  H handle{};
  H get() const { return handle; }
};

}  // namespace rt
