# What the user waits for during a firmware update: a combined file over USB and TCP against the emulated processor.
tavro_add_bench(bench_link_firmware SOURCES ${CMAKE_CURRENT_LIST_DIR}/FirmwareBench.cpp LIBS link tavro_emulator_core)
