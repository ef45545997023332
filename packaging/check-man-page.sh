#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every subcommand and every long option that --help or a subcommand's help lists is
# described in the man page.
# Usage: check-man-page.sh EXECUTABLE MAN-PAGE
set -euo pipefail
help=$("$1" --help)
page=$(sed 's/\\-/-/g' "$2")
missing=()
for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
  grep -qF -- "$option" <<<"$page" || missing+=("$option")
done
# The subcommands, listed under "Subcommands:" a line each, and the options each one's help
# lists.
for subcommand in $(sed -n '/^Subcommands:/,$p' <<<"$help" | grep -oE '^  [a-z]+' ); do
  grep -qE -- "^\.B[I]? \"?$subcommand\b" <<<"$page" || missing+=("$subcommand")
  for option in $("$1" help "$subcommand" | grep -oE -- '--[a-z][a-z-]*' | sort -u); do
    grep -qF -- "$option" <<<"$page" || missing+=("$subcommand $option")
  done
done
[ ${#missing[@]} -eq 0 ] || { echo "FAIL: the man page lacks ${missing[*]}" >&2; exit 1; }
echo "The man page names every option and subcommand"
