#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs into a staging folder (DESTDIR) and checks where each copy keeps its files: the
# installed copy in the per-user data folder, the build folder's copy beside itself,
# --data-dir over both. --help names the folder in use.
# Usage: check-staged-install.sh BUILD-FOLDER INSTALLED-BIN-FOLDER BUILD-EXECUTABLE
source "$(dirname "$0")/check-common.sh"
build=$1
bindir=$2
built=$3

DESTDIR="$scratch/root" cmake --install "$build" >"$scratch/install.log" 2>&1 \
  || { cat "$scratch/install.log"; fail "cmake --install failed"; }
installed="$scratch/root$bindir/tellomat"
[ -x "$installed" ] || fail "no executable at $installed"

export XDG_DATA_HOME="$scratch/data"
names() { # $1: what --help must name as the folder; the rest: the command
  local want=$1 out
  shift
  out=$("$@" --help) || fail "$* --help failed"
  grep -qF "Files are kept in $want" <<<"$out" || fail "$* --help does not name $want: $out"
}
names "$XDG_DATA_HOME/tellomat" "$installed"
names "$(dirname "$built")" "$built"
names "$scratch/mine" "$installed" --data-dir "$scratch/mine"
names "$scratch/mine" "$built" --data-dir "$scratch/mine"
# The installed copy, ended by a signal, ends as closing it would: it changed no setting, so it
# writes none.
QT_QPA_PLATFORM=offscreen "$installed" >"$scratch/run.log" 2>&1 &
pid=$!
catches_sigterm() { # the process has its handler for SIGTERM (signal 15, bit 14) in place
  local mask
  mask=$(awk '/^SigCgt:/ {print $2}' "/proc/$pid/status" 2>/dev/null) || return 1
  [ -n "$mask" ] && (( (16#$mask >> 14) & 1 ))
}
# Up to a minute: the program starts in well under a second, but a busy machine may hold it.
for _ in $(seq 600); do catches_sigterm && break; sleep 0.1; done
catches_sigterm || { kill "$pid" 2>/dev/null; cat "$scratch/run.log"; fail "the program did not start"; }
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || { cat "$scratch/run.log"; fail "ended by SIGTERM with status $status"; }
[ ! -e "$XDG_DATA_HOME/tellomat/Tellomat.ini" ] || fail "settings written though none changed"
# The installed copy's command line stores into the per-user folder the windows made.
"$installed" eeprom set 0 hello >"$scratch/set.log" 2>&1 || { cat "$scratch/set.log"; fail "eeprom set failed"; }
[ -f "$XDG_DATA_HOME/tellomat/Tellomat.ini" ] || fail "no settings in $XDG_DATA_HOME/tellomat"
grep -q '^Phrase0=hello' "$XDG_DATA_HOME/tellomat/Tellomat.ini" || fail "settings lack the phrase"

# The installed copy's virtual chip is heard through the sound module installed with it, not
# the build folder's.
mkdir -p "$scratch/chip"
"$installed" chip --data-dir "$scratch/chip" >"$scratch/chip.log" 2>&1 &
pid=$!
for _ in $(seq 600); do grep -q '^/dev/' "$scratch/chip.log" && break; sleep 0.1; done
mapped=$(grep -F libtellomat_sound_output "/proc/$pid/maps" 2>/dev/null || true)
kill -TERM "$pid" 2>/dev/null || true
wait "$pid" || true
grep -q '^/dev/' "$scratch/chip.log" || { cat "$scratch/chip.log"; fail "the installed chip did not start"; }
grep -qF "$(realpath "$scratch/root")/" <<<"$mapped" \
  || fail "the installed chip did not load the installed sound module: ${mapped:-none}"

echo "The staged install keeps its files in $XDG_DATA_HOME/tellomat"
