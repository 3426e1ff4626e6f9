#!/usr/bin/env bash
# Installs the Debian package as a user's system would, checks what it installed
# (the programs from the shell, the editor as an unprivileged user under Xvfb,
# the desktop files, lintian) and purges it, leaving /usr as it was.
#   scripts/package-test.sh [BUILD] [--bench RUNS]
# BUILD: a configured build to pack with CPack (default: ./package.sh's Release
# build in build-package/). --bench: also the medians of RUNS starts to ready of
# the installed editor and of BUILD's staged one. Needs root; without it the test
# is skipped, except in CI (CI=true), where that fails.
set -euo pipefail
cd "$(dirname "$0")/.."

build="" bench_runs=0
while [ $# -gt 0 ]; do
  case $1 in
    --bench) bench_runs=$2; shift 2 ;;
    *) build=$1; shift ;;
  esac
done

say() { echo "package test: $*"; }
fail() {
  echo "package test: FAILED: $*" >&2
  exit 1
}

if [ "$(id -u)" -ne 0 ]; then
  say "needs root to install the package" >&2
  [ "${CI:-}" = true ] && fail "not root in CI"
  say "skipped"
  exit 0
fi
installed() { dpkg-query -W -f='${Status}' tarvex 2>/dev/null | grep -q "ok installed"; }
installed && fail "tarvex is installed already: this test would remove it"

SECONDS=0
work=$(mktemp -d /tmp/tarvex-package-XXXXXX)
chmod 755 "$work"
editor_pid=""
cleanup() {
  [ -n "$editor_pid" ] && kill -KILL "$editor_pid" 2>/dev/null
  if installed; then
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tarvex >/dev/null 2>&1 || true
  fi
  stop_xvfb 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# 1. The package.
if [ -n "$build" ]; then
  rm -f "$build"/tarvex_*.deb
  (cd "$build" && cpack -G DEB >"$work/cpack.txt" 2>&1) || { cat "$work/cpack.txt"; fail "cpack"; }
else
  ./package.sh >/dev/null
  build="build-package"
fi
debs=("$build"/tarvex_*_amd64.deb)
{ [ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ]; } || fail "no single package in $build"
deb=$(realpath "${debs[0]}")
say "made $(basename "$deb") ($((SECONDS))s)"

# 2. Installed with its dependencies from Debian.
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$deb" >"$work/apt.txt" 2>&1 ||
  { cat "$work/apt.txt"; fail "apt-get install"; }
dpkg -L tarvex | sort >"$work/listed"
share=/usr/share
for path in /usr/bin/tarvex /usr/bin/tarvex-plan /usr/bin/tarvex-kit /usr/bin/tarvex-layout \
  $share/tarvex/plugins.cfg $share/tarvex/resources.cfg $share/tarvex/terrain.cfg \
  $share/tarvex/help/tarvex.html $share/tarvex/fieldkits/default.tvk \
  $share/applications/tarvex.desktop $share/mime/packages/tarvex.xml \
  $share/metainfo/org.tarvex.Tarvex.metainfo.xml $share/icons/hicolor/scalable/apps/tarvex.svg \
  $share/icons/hicolor/{16x16,22x22,24x24,32x32,48x48,64x64,128x128,256x256}/apps/tarvex.png \
  $share/man/man1/{tarvex,tarvex-plan,tarvex-kit,tarvex-layout}.1.gz \
  $share/doc/tarvex/copyright $share/doc/tarvex/changelog.gz; do
  grep -qxF "$path" "$work/listed" || fail "the package does not install $path"
done
# The engine's plug-ins are Debian's, loaded from where its package puts them.
grep -q '^/usr/lib' "$work/listed" && fail "the package holds files under /usr/lib"
grep -qx 'PluginFolder=/usr/lib/x86_64-linux-gnu/OGRE' $share/tarvex/plugins.cfg ||
  fail "plugins.cfg does not name Debian's plug-in folder"
# dpkg's triggers registered the file types with the desktop.
[ -f $share/mime/application/x-tarvex-field.xml ] || fail "the MIME database lacks .field"
grep -q 'application/x-tarvex-package=.*tarvex.desktop' $share/applications/mimeinfo.cache ||
  fail "the desktop does not open packages with tarvex"
find $share/tarvex -print | sort >"$work/share-before"
say "installed $(wc -l <"$work/listed") paths ($((SECONDS))s)"

# 3. The programs from the shell, as the unprivileged user the editor runs as.
nobody_uid=$(id -u nobody)
nobody_gid=$(id -g nobody)
as_nobody() {
  setpriv --reuid="$nobody_uid" --regid="$nobody_gid" --clear-groups -- "$@"
}
user_home() { # a fresh home folder of the user's own
  local folder="$work/$1"
  mkdir -p "$folder/runtime"
  chmod 700 "$folder/runtime"
  chown -R nobody:"$nobody_gid" "$folder"
  echo "$folder"
}
shell_home=$(user_home shell)
in_shell() {
  (cd "$shell_home" && as_nobody env -i PATH=/usr/bin:/bin HOME="$shell_home" \
    XDG_RUNTIME_DIR="$shell_home/runtime" "$@")
}
version=$(dpkg-query -W -f='${Version}' tarvex)
printed=$(in_shell tarvex --version)
[[ $printed == *"$version"* ]] || fail "tarvex --version printed '$printed', not $version"
printf 'model,along,across,heading,unit\nSnake,10,-5,30,yd\nCan,-10,-5,330,yd\nDorito,0,8,0,yd\n' \
  >"$shell_home/sample.csv"
chown nobody "$shell_home/sample.csv"
in_shell tarvex-layout convert sample.csv sample.field >/dev/null ||
  fail "tarvex-layout convert (exit $?)"
# Exit 0: every model was found in the installed default kit.
in_shell tarvex-plan sample.field sample.pdf >/dev/null || fail "tarvex-plan (exit $?)"
pages=$(pdfinfo "$shell_home/sample.pdf" | awk '/^Pages:/ {print $2}')
[ "${pages:-0}" -ge 3 ] || fail "the sheet has ${pages:-no} pages, not the two plans and the table"
in_shell tarvex-kit check $share/tarvex/fieldkits/default.tvk >"$work/kit.txt" ||
  { cat "$work/kit.txt"; fail "tarvex-kit check of the default kit"; }
grep -q "15 items, no errors" "$work/kit.txt" || fail "the default kit: $(tail -1 "$work/kit.txt")"
for page in tarvex tarvex-plan tarvex-kit tarvex-layout; do
  zcat $share/man/man1/$page.1.gz | grep -q "^\.TH ${page^^} 1 .*\"Tarvex $version\"" ||
    fail "manual page $page(1) of another version"
done
# The version's record in the changelog and the AppStream releases.
zcat $share/doc/tarvex/changelog.gz | head -1 | grep -qF "tarvex ($version)" ||
  fail "the changelog's last entry is not $version"
grep -qF "<release version=\"$version\"" $share/metainfo/org.tarvex.Tarvex.metainfo.xml ||
  fail "the AppStream releases lack $version"
say "tarvex $printed, tarvex-layout, tarvex-plan ($pages pages), tarvex-kit check ($((SECONDS))s)"

# 4. The editor, as a user: ready, ended by SIGTERM, its files in the user's folders.
# shellcheck source=scripts/xvfb.sh
source scripts/xvfb.sh
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
start_xvfb >/dev/null || fail "could not start Xvfb"

# Starts the editor on the sample layout in the user's home folder $1 with the
# variables after it; waits until its log in $2 says it is ready, answering the
# boxes that tell a problem on the way; ends it with SIGTERM.
run_editor() {
  local home=$1 logs=$2 started
  shift 2
  cp "$shell_home/sample.field" "$home/sample.field"
  chown nobody "$home/sample.field"
  (cd "$home" && exec setpriv --reuid="$nobody_uid" --regid="$nobody_gid" --clear-groups -- \
    env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home/runtime" \
    TARVEX_WAITS=100,0,0 QT_LOGGING_RULES=tarvex.messages=true DBUS_SESSION_BUS_ADDRESS=disabled: \
    "$@" /usr/bin/tarvex sample.field >/dev/null 2>"$home/stderr.txt") &
  editor_pid=$!
  started=$SECONDS
  until grep -qsF "TVX Completed Initialization" "$logs/Tarvex.log"; do
    kill -0 "$editor_pid" 2>/dev/null || { tail "$home/stderr.txt"; fail "the editor exited"; }
    [ $((SECONDS - started)) -lt 60 ] || fail "the editor was not ready within 60 s"
    for box in $(xdotool search --onlyvisible --name '^(Error|Tarvex)$' 2>/dev/null); do
      xdotool windowfocus "$box" key Return 2>/dev/null || true
    done
    sleep 0.2
  done
  kill -TERM "$editor_pid"
  wait "$editor_pid" || fail "the editor exited with $? after SIGTERM"
  editor_pid=""
  grep -qF "TVX ShutDown" "$logs/Tarvex.log" || fail "the editor's log lacks its shutdown"
  # Nothing lost: the layout on screen was kept as the recovery copy.
  cmp -s "$logs/tmp/recovery.field" "$home/sample.field" ||
    fail "no recovery copy of the layout in $logs/tmp"
}
messages() { grep -c '^\(tarvex\.messages: \)\?\[' "$1/stderr.txt" || true; }

home=$(user_home plain)
# Started where a folder is named like the program (a checkout of it, say): the
# installed files are still the ones read.
mkdir "$home/tarvex"
run_editor "$home" "$home/.local/state/tarvex"
[ "$(messages "$home")" -eq 0 ] || fail "the editor told: $(cat "$home/stderr.txt")"
grep -qF "TVX Keeps Its Files In $home/.local/state/tarvex" "$home/.local/state/tarvex/Tarvex.log" ||
  fail "the log does not name the folder it keeps files in"
[ -s "$home/.local/state/tarvex/Ogre.log" ] || fail "no engine log in the state folder"
find $share/tarvex -print | sort | cmp -s - "$work/share-before" ||
  fail "the editor wrote into $share/tarvex"
say "the editor as nobody: ready, its log and recovery copy in ~/.local/state/tarvex ($((SECONDS))s)"

# Variables naming a file and an unwritable folder, a data folder that cannot be
# made: one message, the folders under the home folder used.
home=$(user_home bad-folders)
echo "not a folder" >"$home/state-file"
mkdir -m 555 "$home/locked"
chown nobody "$home/locked"
run_editor "$home" "$home/.local/state/tarvex" XDG_STATE_HOME="$home/state-file" \
  XDG_CONFIG_HOME="$home/locked" XDG_DATA_HOME="$home/locked/data"
[ "$(messages "$home")" -eq 1 ] || fail "not one message for the folders: $(cat "$home/stderr.txt")"
grep -qF "$home/state-file" "$home/stderr.txt" || fail "the message does not name the state file"
[ "$(cat "$home/state-file")" = "not a folder" ] || fail "the file named as a folder changed"
say "bad XDG folders: $(sed "s/^.*\] //" "$home/stderr.txt")"

# The user's kit folder holding broken kits: told, the default kit still loaded.
home=$(user_home bad-kits)
kits=$home/.local/share/tarvex/fieldkits
mkdir -p "$kits"
echo "not a kit" >"$kits/broken.tvk"
head -c 2000 $share/tarvex/fieldkits/default.tvk >"$kits/cut-short.tvk"
chown -R nobody "$home/.local"
run_editor "$home" "$home/.local/state/tarvex"
[ "$(messages "$home")" -eq 1 ] || fail "not one message for the broken kits: $(cat "$home/stderr.txt")"
grep -F "$kits/broken.tvk" "$home/stderr.txt" | grep -qF "$kits/cut-short.tvk" ||
  fail "the message does not name both broken kits: $(cat "$home/stderr.txt")"
grep -qF "Loaded The Default Field Kit" "$home/.local/state/tarvex/Tarvex.log" ||
  fail "the default kit was not loaded beside the broken ones"
say "broken kits: $(sed "s/^.*\] //" "$home/stderr.txt") ($((SECONDS))s)"

# 5. The desktop's checks and lintian's.
desktop-file-validate $share/applications/tarvex.desktop || fail "desktop-file-validate"
appstreamcli validate --no-net --pedantic $share/metainfo/org.tarvex.Tarvex.metainfo.xml \
  >"$work/appstream.txt" 2>&1 || { cat "$work/appstream.txt"; fail "appstreamcli validate"; }
lint=0
lintian --fail-on error "$deb" >"$work/lintian.txt" 2>&1 || lint=$?
grep -v "running with root privileges" "$work/lintian.txt" || true
[ "$lint" -eq 0 ] || fail "lintian found errors"
say "desktop-file-validate, appstreamcli, lintian: no errors ($(grep -c '^W:' "$work/lintian.txt" ||
  true) warnings) ($((SECONDS))s)"

# Optional: the installed editor's start to ready beside the staged one's.
if [ "$bench_runs" -gt 0 ]; then
  # shellcheck source=bench/session.sh
  source bench/session.sh
  # Each run in a fresh home, as each staged run is a fresh copy; the GL driver's
  # shader cache kept warm across them, as the staged runs' (the user's own) is.
  cache=$(user_home bench-cache)
  readys=()
  for run in $(seq 0 "$bench_runs"); do
    home=$(user_home "bench-$run")
    RUN_ROOT=$home RUN_HOME=$home/.local/state/tarvex
    (cd "$home" && exec setpriv --reuid="$nobody_uid" --regid="$nobody_gid" --clear-groups -- \
      env -i PATH=/usr/bin:/bin HOME="$home" DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$home/runtime" \
      XDG_CACHE_HOME="$cache" TARVEX_WAITS=100,0,0 DBUS_SESSION_BUS_ADDRESS=disabled: \
      /usr/bin/tarvex >/dev/null 2>"$home/stderr.txt") &
    RUN_PID=$! RUN_START_NS=$(now_ns)
    wait_ready 60 || fail "the installed editor was not ready"
    # Run 0 only warms the cache.
    [ "$run" -eq 0 ] || readys+=("$(ms_between "$RUN_START_NS" "$READY_NS")")
    kill -TERM "$RUN_PID"
    wait "$RUN_PID" || true
  done
  installed_ms=$(median "${readys[@]}")
  staged_ms=$(bench/start_to_ready.sh "$build/stage/bin" "$bench_runs" | tail -1 |
    sed 's/^median start to ready: \([0-9.]*\) ms.*/\1/')
  say "start to ready: installed ${installed_ms} ms (${readys[*]}), staged ${staged_ms} ms," \
    "ratio $(awk -v a="$installed_ms" -v b="$staged_ms" 'BEGIN {printf "%.2f", a / b}')"
fi

# 6. Purged: nothing of the package is left in /usr.
DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq tarvex >/dev/null || fail "apt-get purge"
while read -r path; do
  [ -e "$path" ] || continue
  # A folder that other packages share (/usr/share/man/man1, say) stays.
  [ -d "$path" ] && dpkg -S "$path" >/dev/null 2>&1 && continue
  fail "$path is left after the purge"
done <"$work/listed"
left=$(find /usr -iname '*tarvex*' -print 2>/dev/null | head -5)
[ -z "$left" ] || fail "left in /usr after the purge: $left"
say "purged, nothing left in /usr; passed in ${SECONDS}s"
