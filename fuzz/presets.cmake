# The preset-file loaders under libFuzzer. The fuzz build adds only the headless folders, so the
# preset-file library is added here when the build does not have it yet.
if(NOT TARGET app_presetfiles)
  add_subdirectory(${CMAKE_CURRENT_LIST_DIR}/../app/preset ${CMAKE_BINARY_DIR}/app_preset)
endif()
if(TARGET app_presetfiles)
  tavro_add_fuzzer(fuzz_preset_loader SOURCES ${CMAKE_CURRENT_LIST_DIR}/PresetLoaderFuzz.cpp LIBS app_presetfiles)
endif()
