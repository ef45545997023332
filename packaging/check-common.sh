# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced first by the packaging checks: strict mode, `fail` to end a check with its reason,
# and `scratch`, a fresh folder removed when the check ends.
set -euo pipefail
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
