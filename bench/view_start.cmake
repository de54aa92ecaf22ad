# What the user waits for at start and what the running program holds: the real start to the first
# painted main window, and resident memory after the start and after a read-back from the emulator.
if(TARGET app_shell)
  tavro_add_bench(bench_view_start SOURCES ${CMAKE_CURRENT_LIST_DIR}/ViewStartBench.cpp
                  LIBS app_shell tavro_emulator_core)
endif()
