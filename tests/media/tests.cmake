# tests: media
