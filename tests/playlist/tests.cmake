# tests: playlist
