# tests: app
