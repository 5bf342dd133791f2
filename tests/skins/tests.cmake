# tests: skins
