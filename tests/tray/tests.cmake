# tests: tray
