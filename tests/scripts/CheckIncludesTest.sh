#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/check-includes run on a small tree of its own in a temporary folder: a tree whose
# uses all point down the folder order passes, and each way of using a later folder fails,
# naming the file. Usage: CheckIncludesTest.sh <check-includes> <case>, or --list for the cases.
set -euo pipefail
check=$1
case_name=${2:-}

# Each case: its name, the file it adds to the tree and that file's text. The tree beneath
# them holds text/ (below) and app/ (above it), each with a header and a library.
cases=(
  'an_include_of_a_later_folder|text/Low.cpp|#include "app/High.h"'
  'an_angle_include_of_a_later_folder|text/Low.cpp|#include <app/High.h>'
  'an_include_that_climbs_to_a_later_folder|text/Low.cpp|#include "../app/High.h"'
  'an_include_that_climbs_within_its_folder|app/Main.cpp|#include "../app/High.h"'
  'an_include_found_beside_the_file|app/Main.cpp|#include "High.h"'
  'an_include_in_a_fragment|text/Low.inc|#include "app/High.h"'
  'an_include_in_a_cc_source|text/Low.cc|#include "app/High.h"'
  'an_include_in_objective_cpp|text/Low.mm|#import "app/High.h"'
  'a_link_line_to_a_later_folder|text/Extra.cmake|target_link_libraries(tellomat_text PUBLIC tellomat_app)'
  'a_link_line_over_several_lines|text/Extra.cmake|target_link_libraries(tellomat_text\n    PUBLIC Qt6::Core\n    tellomat_app)'
  'a_source_from_another_folder|text/Extra.cmake|target_sources(tellomat_text PRIVATE ../app/High.cpp)'
  'a_source_from_another_folder_by_the_top|text/Extra.cmake|target_sources(tellomat_text PRIVATE ${PROJECT_SOURCE_DIR}/app/High.cpp)'
)
if [ "$check" = --list ] || [ "$case_name" = --list ]; then
  for entry in "${cases[@]}"; do echo "${entry%%|*}"; done
  exit 0
fi

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/text" "$tree/app"
printf '#pragma once\n' >"$tree/text/Low.h"
printf '#pragma once\n#include "text/Low.h"\n' >"$tree/app/High.h"
printf '#include "app/High.h"\n#include <QWidget>\n#include "ui_Main.h"\n' >"$tree/app/Main.cpp"
printf 'add_library(tellomat_text STATIC Low.cpp)\n' >"$tree/text/CMakeLists.txt"
printf '#include "text/Low.h"\n#include <string>\n' >"$tree/text/Low.cpp"
cat >"$tree/app/CMakeLists.txt" <<'CMAKE'
# tellomat_app links down the order only; the comment's tellomat_app (here) is no link.
add_library(tellomat_app STATIC High.cpp ${CMAKE_CURRENT_SOURCE_DIR}/Main.cpp)
target_link_libraries(tellomat_app PUBLIC tellomat_text
                      Qt6::Widgets)
CMAKE

fail() { echo "FAILED: $*" >&2; exit 1; }

if [ "$case_name" = a_tree_that_points_down ]; then
  "$check" "$tree" >"$tree/out" 2>&1 || { cat "$tree/out"; fail "a tree whose uses point down failed"; }
  echo "passed: $(cat "$tree/out")"
  exit 0
fi

entry=
for candidate in "${cases[@]}"; do
  [ "${candidate%%|*}" = "$case_name" ] && entry=$candidate
done
[ -n "$entry" ] || fail "no case named $case_name"
rest=${entry#*|}
file=${rest%%|*}
text=${rest#*|}
mkdir -p "$(dirname "$tree/$file")"
printf '%b\n' "$text" >>"$tree/$file"
if "$check" "$tree" >"$tree/out" 2>&1; then
  cat "$tree/out"
  fail "$case_name: check-includes passed a tree with $file saying: $text"
fi
if [[ $file == *.cmake ]]; then
  expected="${file%%/*}/CMakeLists.txt"
else
  expected="$file:"
fi
grep -qF "$expected" "$tree/out" || { cat "$tree/out"; fail "$case_name: the failure does not name $expected"; }
echo "refused: $(head -1 "$tree/out")"
