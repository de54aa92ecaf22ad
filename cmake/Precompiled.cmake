# Precompiled headers. Most of a source file's compile time goes to parsing the same standard, Qt and
# test-framework headers, so each build parses them once per kind of target: one host target per kind
# precompiles its list and every target of that kind reuses it. Targets of one kind share their compile
# flags (the Qt targets their -fPIC and Qt defines, the suites the test framework's define); GCC
# refuses a precompiled header built with other flags, and -Winvalid-pch with -Werror then fails the
# build rather than let it parse the headers silently. TAVRO_PCH=OFF builds without; so does the fuzz
# build (clang, headless libraries only).
option(TAVRO_PCH "Precompile the standard, Qt and test-framework headers" ON)

set(TAVRO_PCH_STD
  <algorithm> <array> <atomic> <chrono> <cmath> <condition_variable> <cstddef> <cstdint> <cstdio>
  <cstdlib> <cstring> <deque> <filesystem> <functional> <map> <memory> <mutex> <optional> <set>
  <span> <string> <string_view> <thread> <utility> <vector>)
set(TAVRO_PCH_QT ${TAVRO_PCH_STD}
  <QApplication> <QBrush> <QColor> <QFont> <QFontMetrics> <QImage> <QKeyEvent> <QMouseEvent> <QPainter>
  <QPainterPath> <QPalette> <QPen> <QPointer> <QRect> <QRegion> <QString> <QTimer> <QTransform> <QWidget>)
set(TAVRO_PCH_TEST <gtest/gtest.h> <gmock/gmock.h>)
set(TAVRO_PCH_std ${TAVRO_PCH_STD})
set(TAVRO_PCH_qt ${TAVRO_PCH_QT})
set(TAVRO_PCH_test_std ${TAVRO_PCH_STD} ${TAVRO_PCH_TEST})
set(TAVRO_PCH_test_qt ${TAVRO_PCH_QT} ${TAVRO_PCH_TEST})

# Test code is optimised for its compile time: most of a suite's build goes to generating the code of
# its assertions, which -Og does in half the time of -O2. The code under test keeps the build's level.
set(TAVRO_TEST_COMPILE_OPTIONS -Og)

# The kind of a target that links libs: qt when one of them was precompiled as a Qt target.
function(tavro_pch_kind_of out)
  set(kind std)
  foreach(lib IN LISTS ARGN)
    if(TARGET ${lib})
      get_target_property(lib_kind ${lib} TAVRO_PCH_KIND)
      if(lib_kind MATCHES "qt$")
        set(kind qt)
      endif()
    endif()
  endforeach()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

# The target that precompiles the headers of one kind, made on first use: an object library of one
# empty file with the compile flags its kind's targets have.
function(tavro_pch_host kind out)
  set(host tavro_pch_${kind})
  if(NOT TARGET ${host})
    set(source ${CMAKE_BINARY_DIR}/pch/${kind}.cpp)
    file(CONFIGURE OUTPUT ${source} CONTENT "// Compiled only for its precompiled headers.\n")
    add_library(${host} OBJECT ${source})
    target_precompile_headers(${host} PRIVATE ${TAVRO_PCH_${kind}})
    if(kind MATCHES "qt$")
      target_link_libraries(${host} PRIVATE Qt6::Widgets Qt6::PrintSupport)
    endif()
    if(kind MATCHES "^test_")
      target_link_libraries(${host} PRIVATE GTest::gtest GTest::gmock)
      target_compile_options(${host} PRIVATE ${TAVRO_TEST_COMPILE_OPTIONS})
    endif()
  endif()
  set(${out} ${host} PARENT_SCOPE)
endfunction()

# tavro_precompile(<target> <std|qt|test_std|test_qt>)
function(tavro_precompile target kind)
  set_target_properties(${target} PROPERTIES TAVRO_PCH_KIND ${kind})
  if(kind MATCHES "^test_")
    target_compile_options(${target} PRIVATE ${TAVRO_TEST_COMPILE_OPTIONS})
  endif()
  if(NOT TAVRO_PCH OR TAVRO_FUZZ)
    return()
  endif()
  tavro_pch_host(${kind} host)
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()
