tavro_add_fuzzer(fuzz_settings SOURCES ${CMAKE_CURRENT_LIST_DIR}/SettingsFuzz.cpp LIBS platform_core)
