# What the user waits for after connecting over Wi-Fi: the whole read-back over TCP on loopback.
tavro_add_bench(bench_link_tcp SOURCES ${CMAKE_CURRENT_LIST_DIR}/LinkTcpBench.cpp LIBS link tavro_emulator_core)
