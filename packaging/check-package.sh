#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package from a build folder, unpacks it, validates the desktop entry and
# the AppStream metainfo found inside, and checks its Depends field.
# Usage: check-package.sh BUILD-FOLDER APP-ID "RUN-TIME PACKAGES, ..."
source "$(dirname "$0")/check-common.sh"
build=$1
id=$2
runtime=$3

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log"; fail "cpack could not build the package"; }
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, found: ${debs[*]}"
deb=${debs[0]}
dpkg-deb -x "$deb" "$scratch/root"

one() { # the one file below the unpacked root whose path ends with $1
  local found
  found=$(cd "$scratch/root" && find . -path "*$1" -type f)
  [ "$(printf '%s\n' "$found" | grep -c .)" -eq 1 ] || fail "expected one file */$1, found: $found"
  echo "$scratch/root/${found#./}"
}
exe=$(one "/bin/tellomat")
[ -x "$exe" ] || fail "$exe is not executable"
one "/tellomat/libtellomat_sound_output.so" >/dev/null
desktop=$(one "/share/applications/$id.desktop")
metainfo=$(one "/share/metainfo/$id.metainfo.xml")
one "/share/icons/hicolor/scalable/apps/$id.svg" >/dev/null
for size in 16 32 48 64 128 256; do
  one "/share/icons/hicolor/${size}x${size}/apps/$id.png" >/dev/null
done
one "/share/man/man1/tellomat.1" >/dev/null
copyright=$(one "/share/doc/tellomat/copyright")
grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$copyright" \
  || fail "$copyright is not in the machine-readable copyright format"
grep -qx 'License: GPL-3.0-or-later' "$copyright" || fail "$copyright names no GPL-3.0-or-later"
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" \
  || fail "the metainfo names another licence"

out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
# Hints are suggestions; errors and warnings are not allowed.
if grep -qE ': (error|warning)' <<<"$out"; then fail "desktop-file-validate reports: $out"; fi
out=$(appstreamcli validate --no-net --no-color "$metainfo" 2>&1) || fail "appstreamcli: $out"
if grep -qE '^[EW]:' <<<"$out"; then fail "appstreamcli reports: $out"; fi

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# One package name a line, without versions.
names=$(tr ',' '\n' <<<"$depends" | sed 's/(.*//; s/[[:space:]]//g')
needs() { grep -qxF "$1" <<<"$names" || fail "Depends lacks $1"; }
# What dpkg-shlibdeps finds from the libraries the program and its sound module link...
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6serialport6 \
               libpulse0; do
  needs "$library"
done
# ...and what it loads at run time.
IFS=',' read -ra wanted <<<"$runtime"
for package in "${wanted[@]}"; do
  needs "$(xargs <<<"$package")"
done
echo "Package $(basename "$deb") is sound"
