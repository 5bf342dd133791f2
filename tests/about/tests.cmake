# tests: about
