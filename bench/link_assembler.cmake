# What the link spends on each received reply: the assembler's throughput per transport.
tavro_add_bench(bench_link_assembler SOURCES ${CMAKE_CURRENT_LIST_DIR}/LinkAssemblerBench.cpp LIBS link)
