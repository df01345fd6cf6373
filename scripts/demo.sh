#!/usr/bin/env bash
# Builds the program, lays out the demo environment under the build tree and
# starts the program on it:
#   <build>/demo/Товрин/tovrin          the program folder, with the BOM table
#                                       template in TovrinDocumentTemplates,
#                                       the workbook template quorel.xltx and
#                                       the user manual (F1)
#   <build>/demo/DATA/BAZA.db           the designation database above it
#   <build>/demo/РАЗРАБОТКА/КР-12/      the project: a bracket assembly, its
#                                       execution, sub-assembly, parts and
#                                       drawings
#   <build>/demo/РАЗРАБОТКА/КР-15/      a second project: a stand and its unit,
#                                       using Toolbox bolts, the shaft of КР-12
#                                       and its bushing by a path through the
#                                       missing КР-12/Архив/
#   <build>/demo/SOLIDWORKS Data/       the Toolbox folder, "browser/GOST/..."
#   <build>/demo/Форматы, Стандарт/     the master formats drawing and the
#                                       drafting standard the settings name
#   <build>/demo/cad/instance.json      the running CAD instance, with the
#                                       assembly drawing active
#   <build>/demo/config/                the demo's own settings
# Arguments are passed to the program (for example -ti). TOVRIN_DEMO_PROGRAM
# names another program to copy into the program folder and start there in its
# place (scripts/manual-screenshots.sh starts its screenshot program so);
# TOVRIN_DEMO_DIR lays the demo out in another folder than <build>/demo, and
# TOVRIN_DEMO_BUILT=1 takes the programs as built (the build itself runs it so).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${TOVRIN_BUILD_DIR:-$root/build}"

if [ "${TOVRIN_DEMO_BUILT:-}" != 1 ]; then
  "$root/scripts/install-deps.sh"
  # The build CI makes (CMakePresets.json), so a warning or a name clash shows
  # here too.
  # shellcheck source=compiler-cache.sh
  . "$root/scripts/compiler-cache.sh"
  cmake --preset ci -S "$root" -B "$build" "${launcher[@]}"
  cmake --build "$build" -j "$(nproc)" --target tovrin tovrin-host manual
fi

demo="${TOVRIN_DEMO_DIR:-$build/demo}"
program="$demo/Товрин"
projects="$demo/РАЗРАБОТКА"
project="$projects/КР-12"
host="$build/tools/tovrin-host/tovrin-host"
export TOVRIN_CAD_INSTANCE="$demo/cad/instance.json"
export XDG_CONFIG_HOME="$demo/config"

# A CAD instance left from an earlier run goes first.
if [ -f "$TOVRIN_CAD_INSTANCE" ]; then
  "$host" cad stop || rm -f "$TOVRIN_CAD_INSTANCE"
fi
rm -rf "$demo"
mkdir -p "$program/TovrinDocumentTemplates" "$demo/DATA" "$project" "$demo/cad" "$XDG_CONFIG_HOME"

# The program folder is the executable's own folder, so it gets a copy.
cp "$build/tovrin" "$program/tovrin"
cp "$root"/data/TovrinDocumentTemplates/* "$program/TovrinDocumentTemplates/"
cp "$root/data/quorel.xltx" "$program/quorel.xltx"
# The manual, once the build has made it.
for manual in "$build"/*.docx; do
  if [ -f "$manual" ]; then cp "$manual" "$program/"; fi
done
sqlite3 "$demo/DATA/BAZA.db" < "$root/data/schema.sql"
sqlite3 "$demo/DATA/BAZA.db" < "$root/data/demo/seed.sql"
cp "$root"/data/demo/cad/* "$project/"
# The assembly drawing's table names the tape, a virtual part, by its path in
# the temporary folder, as a table made here names it: the folder of this run.
tmp="${TMPDIR:-/tmp}"
sed -i "s|\"/tmp/VC~~/|\"${tmp%/}/VC~~/|" "$project/АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW"
cp -r "$root/data/demo/КР-15" "$projects/"
mkdir -p "$demo/SOLIDWORKS Data"
cp -r "$root/data/demo/Toolbox/browser" "$demo/SOLIDWORKS Data/"
# The sheet-format templates are made from the master formats drawing.
mkdir -p "$demo/Форматы"
cp "$root/data/cad/Форматы/Форматы ЕСКД.SLDDRW" "$demo/Форматы/"
# The common drafting standard new drawings take.
mkdir -p "$demo/Стандарт"
cp "$root/data/cad/Стандарт/Стандарт ЕСКД.SLDSTD" "$demo/Стандарт/"
conf="$XDG_CONFIG_HOME/tovrin.conf"
grep -q '^\[Settings\]' "$conf" 2>/dev/null || printf '[Settings]\n' >> "$conf"
if ! grep -q '^FormatsFolder=' "$conf"; then
  sed -i "/^\[Settings\]/a FormatsFolder=$demo/Форматы" "$conf"
fi
if ! grep -q '^DrafStdFolder=' "$conf"; then
  sed -i "/^\[Settings\]/a DrafStdFolder=$demo/Стандарт" "$conf"
fi
if ! grep -q '^ProjectsFolder=' "$conf"; then
  sed -i "/^\[Settings\]/a ProjectsFolder=$projects" "$conf"
fi
if ! grep -q '^NewProjVisible=' "$conf"; then
  sed -i "/^\[Settings\]/a NewProjVisible=1" "$conf"
fi

"$host" cad start --material-db "$root/data/cad/materials/ГОСТ.sldmat"
# The instance goes with the script, however it ends.
trap '"$host" cad stop' EXIT
# The document opened last is the active one.
for doc in "$project"/*.SLDASM "$project"/*.SLDPRT; do
  "$host" cad open "$doc" >/dev/null
done
"$host" cad open "$project/АБВГ.715432.003 Ось.SLDDRW" >/dev/null
"$host" cad open "$project/АБВГ.741124.002 Основание.SLDDRW" >/dev/null
"$host" cad open "$project/АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW" >/dev/null
echo "Demo environment: $demo"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display: set DISPLAY (for example run under xvfb-run) to see the program." >&2
  exit 1
fi

run="$program/tovrin"
if [ -n "${TOVRIN_DEMO_PROGRAM:-}" ]; then
  run="$program/$(basename "$TOVRIN_DEMO_PROGRAM")"
  cp "$TOVRIN_DEMO_PROGRAM" "$run"
fi
"$run" "$@"
