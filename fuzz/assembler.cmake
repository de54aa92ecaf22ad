tavro_add_fuzzer(fuzz_assembler SOURCES ${CMAKE_CURRENT_LIST_DIR}/AssemblerFuzz.cpp LIBS link)
