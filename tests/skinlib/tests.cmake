# tests: skinlib (the .skn reader and SkinLib.dll on real windows)
# SERIAL: the library is written to the prefix's system directory, which the
# end-to-end runs of the player use too.
sonavel_test(skinlib_tests SERIAL
  SOURCES skinlib/skin_format_test.cpp skinlib/skin_library_test.cpp support/skin_test_support.cpp
  LIBS sonavel_skins sonavel_skin_format)

# The committed skin files are what their generator writes.
find_package(Python3 COMPONENTS Interpreter QUIET)
if(Python3_Interpreter_FOUND)
  add_test(NAME skins_files_current
    COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/resources/skins/make_skins.py --check)
endif()
