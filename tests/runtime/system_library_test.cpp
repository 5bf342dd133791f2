// Libraries that start-up does not need are loaded at their first call.
#include "runtime/system_library.h"

#include <windows.h>
#include <cderr.h>
#include <commdlg.h>

#include <gtest/gtest.h>

#include "runtime/win_api.h"

namespace {

TEST(SystemLibrary, CommonDialogs_LoadAtTheirFirstCallAndAnswerIt) {
  ASSERT_EQ(GetModuleHandleA("comdlg32.dll"), nullptr) << "loaded before any dialog";
  // A record of size 0 is refused at once, without a dialog on the screen.
  OPENFILENAMEA record{};
  EXPECT_FALSE(win::api().GetOpenFileNameA(&record));
  EXPECT_NE(GetModuleHandleA("comdlg32.dll"), nullptr);
  auto extendedError = reinterpret_cast<DWORD(WINAPI*)()>(
      reinterpret_cast<void*>(rt::SystemFunction("comdlg32.dll", "CommDlgExtendedError")));
  ASSERT_NE(extendedError, nullptr);
  EXPECT_EQ(extendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE)) << "the real dialog did not answer";
  EXPECT_FALSE(win::api().GetSaveFileNameA(&record));
  EXPECT_EQ(extendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

TEST(SystemLibrary, MissingLibraryOrFunction_GivesNull) {
  EXPECT_EQ(rt::SystemFunction("no_such_library_here.dll", "Anything"), nullptr);
  EXPECT_EQ(rt::SystemFunction("kernel32.dll", "NoSuchFunctionHere"), nullptr);
  EXPECT_NE(rt::SystemFunction("kernel32.dll", "GetTickCount"), nullptr);
}

}  // namespace
