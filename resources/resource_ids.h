#pragma once
// Identifiers of the built-in data (RCDATA) and of the program's icon.
// Shared by sonavel.rc and the C++ code, so each number is written once.

#define IDI_SONAVEL 1

#define IDR_TRAY_ICON 100          /* the tray icon as ICO file bytes */
#define IDR_DEFAULT_SETTINGS 101   /* enciphered default "playerset.ini" */
#define IDR_SKIN_LIBRARY 102       /* SkinLib.dll */
#define IDR_ABOUT_BACKGROUND 110   /* JPEG pictures of the about window */
#define IDR_ABOUT_BAR 111
#define IDR_ABOUT_CLOSE_INACTIVE 112
#define IDR_ABOUT_CLOSE_ACTIVE 113
#define IDR_SKIN_FIRST 200         /* the 23 skin files, 200 + number - 1 */
