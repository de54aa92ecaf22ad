# What the equaliser graph recomputes while a band is dragged.
tavro_add_bench(bench_filter SOURCES ${CMAKE_CURRENT_LIST_DIR}/FilterBench.cpp LIBS model)
