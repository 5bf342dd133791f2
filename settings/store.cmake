# The settings file's path and password (settings_file.h), for the store and
# for the tool that enciphers the default image.
add_library(sonavel_settings_file INTERFACE)
target_compile_definitions(sonavel_settings_file INTERFACE
  SONAVEL_SETTINGS_PASSWORD="${SONAVEL_SETTINGS_PASSWORD}")

# The settings store, over the runtime's enciphered file.
sonavel_unit(sonavel_settings_store settings_store.cpp settings_lines.cpp default_settings.cpp)
target_link_libraries(sonavel_settings_store PUBLIC sonavel_cipher sonavel_settings_file)

# The default settings image is enciphered at build time under the configured
# password by our own tool, run through the emulator when cross-compiling.
add_executable(make_default_settings make_default_settings.cpp)
target_link_libraries(make_default_settings PRIVATE sonavel_cipher sonavel_settings_file)
sonavel_target_options(make_default_settings)

set(DEFAULT_SETTINGS_BIN ${SONAVEL_GENERATED}/default_settings.bin)
add_custom_command(OUTPUT ${DEFAULT_SETTINGS_BIN}
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:make_default_settings> default_settings.bin
  WORKING_DIRECTORY ${SONAVEL_GENERATED}
  DEPENDS make_default_settings
  COMMENT "Enciphering the default settings image"
  VERBATIM)
add_custom_target(sonavel_default_settings_image DEPENDS ${DEFAULT_SETTINGS_BIN})

configure_file(default_settings.rc.in ${SONAVEL_GENERATED}/default_settings.rc @ONLY)
set_source_files_properties(${SONAVEL_GENERATED}/default_settings.rc PROPERTIES
  OBJECT_DEPENDS "${DEFAULT_SETTINGS_BIN};${PROJECT_SOURCE_DIR}/resources/resource_ids.h")
sonavel_resource_script(sonavel_default_settings_rc ${SONAVEL_GENERATED}/default_settings.rc)
add_dependencies(sonavel_default_settings_rc sonavel_default_settings_image)
# A resource object in a static library is never pulled in (nothing refers to
# a symbol of it), so the object itself goes on the link line of every user.
target_link_libraries(sonavel_settings_store PUBLIC sonavel_default_settings_rc
  INTERFACE $<TARGET_OBJECTS:sonavel_default_settings_rc>)
