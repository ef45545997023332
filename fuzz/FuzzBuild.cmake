# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz build's settings, included by the top CMakeLists.txt when TELLOMAT_FUZZ is on.
if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  message(FATAL_ERROR "The fuzz build needs clang (libFuzzer): -DCMAKE_CXX_COMPILER=clang++-14")
endif()

# Every library is instrumented for libFuzzer's coverage and built with both sanitizers; any
# sanitizer report stops the run.
add_compile_options(-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=all
                    -fno-omit-frame-pointer)
add_link_options(-fsanitize=address,undefined)
set(CMAKE_AUTOMOC OFF)

# Only the Qt-free libraries are built (the folders are added EXCLUDE_FROM_ALL and the fuzz
# targets link nothing else). The window libraries still name Qt's targets, so empty ones
# stand in for them; a logic library that reached for Qt fails to compile here.
foreach(component Core Gui Widgets SerialPort Multimedia Test)
  if(NOT TARGET Qt6::${component})
    add_library(Qt6::${component} INTERFACE IMPORTED)
  endif()
endforeach()
