tavro_add_fuzzer(fuzz_update_file SOURCES ${CMAKE_CURRENT_LIST_DIR}/UpdateFileFuzz.cpp LIBS link)
