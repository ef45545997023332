#!/usr/bin/env bash
# Every long option that --help lists is described in the man page.
# Usage: check-man-page.sh EXECUTABLE MAN-PAGE
set -euo pipefail
help=$("$1" --help)
page=$(sed 's/\\-/-/g' "$2")
missing=()
for option in $(grep -oE -- '--[a-z][a-z-]*' <<<"$help" | sort -u); do
  grep -qF -- "$option" <<<"$page" || missing+=("$option")
done
# The subcommands, listed under "Subcommands:" a line each.
for subcommand in $(sed -n '/^Subcommands:/,$p' <<<"$help" | grep -oE '^  [a-z]+' ); do
  grep -qE -- "^\.B[I]? \"?$subcommand\b" <<<"$page" || missing+=("$subcommand")
done
[ ${#missing[@]} -eq 0 ] || { echo "FAIL: the man page lacks ${missing[*]}" >&2; exit 1; }
echo "The man page names every option and subcommand"
