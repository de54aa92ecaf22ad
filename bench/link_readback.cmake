# What the user waits for after connecting: the whole read-back over USB against the emulated processor.
tavro_add_bench(bench_link_readback SOURCES ${CMAKE_CURRENT_LIST_DIR}/LinkReadbackBench.cpp LIBS link tavro_emulator_core)
