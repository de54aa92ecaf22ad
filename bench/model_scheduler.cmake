# What the link worker spends asking the model for the next frame, idle and with a whole set pending.
tavro_add_bench(bench_scheduler SOURCES ${CMAKE_CURRENT_LIST_DIR}/SchedulerBench.cpp LIBS model)
