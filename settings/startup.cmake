target_sources(sonavel_core PRIVATE startup_settings.cpp)
