# What a link's opening spends on asking whether the set was changed without a link.
if(TARGET app_shell)
  tavro_add_bench(bench_offline_edit SOURCES ${CMAKE_CURRENT_LIST_DIR}/OfflineEditBench.cpp LIBS app_shell)
endif()
