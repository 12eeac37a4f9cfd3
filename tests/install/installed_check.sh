#!/usr/bin/env bash
# Checks an installed tree as a person or a distribution gets it, from its prefix alone: every
# file in its place, the desktop entry, the AppStream file and the man pages valid, the man
# pages naming every command and option of the CLI, the shell completion, the version, a
# protect and restore with the installed orvin-cli, and the installed orvin started under a
# virtual X server reading its assets from the prefix and writing no desktop files of its own.
#   installed_check.sh PREFIX VERSION DESKTOP_ID
set -euo pipefail

prefix="$(cd "$1" && pwd -P)"
version="$2"
id="$3"
share="$prefix/share"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/check_setup.sh"
# Nothing below reads or writes the desktop of the person running it.
export HOME="$work/person" XDG_DATA_HOME="$work/person/share" XDG_CONFIG_HOME="$work/person/config"
export XDG_DATA_DIRS="$share:/usr/share" ORVIN_HOME="$work/program"
mkdir -p "$HOME"

echo "-- files in their places"
for file in bin/orvin bin/orvin-cli \
  share/orvin/bg/default.jpg share/orvin/sounds/s1.wav share/orvin/help/local.html \
  share/orvin/Help/help.html share/orvin/icons/orvin.svg share/orvin/filetypes.dat \
  share/orvin/hbox.txt \
  "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml" \
  "share/mime/packages/$id.xml" share/icons/hicolor/scalable/mimetypes/application-aes.svg \
  "share/icons/hicolor/scalable/apps/$id.svg" "share/icons/hicolor/48x48/apps/$id.png" \
  "share/icons/hicolor/128x128/apps/$id.png" \
  share/man/man1/orvin.1.gz share/man/man1/orvin-cli.1.gz \
  share/bash-completion/completions/orvin-cli share/zsh/vendor-completions/_orvin-cli \
  share/fish/vendor_completions.d/orvin-cli.fish \
  share/doc/orvin/copyright share/doc/orvin/changelog.gz; do
  [ -f "$prefix/$file" ] || fail "$file is missing"
done
for size in 48 128; do
  identify -format '%wx%h' "$share/icons/hicolor/${size}x${size}/apps/$id.png" | grep -qx "${size}x${size}" \
    || fail "the ${size}x${size} icon has another size"
done

echo "-- version"
for program in orvin-cli orvin; do
  printed="$(QT_QPA_PLATFORM=offscreen timeout 20 "$prefix/bin/$program" --version 2>&1)" \
    || fail "$program --version failed"
  [ "$printed" = "$program $version" ] || fail "$program --version printed '$printed', not '$program $version'"
done

echo "-- desktop entry"
entry="$share/applications/$id.desktop"
report="$(desktop-file-validate "$entry" 2>&1)" || fail "desktop-file-validate: $report"
if grep -E '(error|warning):' <<<"$report"; then fail "desktop-file-validate complains"; fi
grep -qx 'Exec=orvin %F' "$entry" || fail "the entry does not open files with orvin %F"
grep -qx "Icon=$id" "$entry" || fail "the entry's icon is not $id"
grep -qx 'Categories=Utility;Security;' "$entry" || fail "the entry is not under Utility and Security"
for type in application/aes application/x-orvin-protected application/x-orvin-strong; do
  grep -q "^MimeType=.*$type;" "$entry" || fail "the entry does not open $type"
done

echo "-- AppStream"
appstreamcli validate --no-net "$share/metainfo/$id.metainfo.xml" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$share/metainfo/$id.metainfo.xml" || fail "no release entry for $version"

echo "-- file types"
cp -r "$share/mime" "$work/mime"
update-mime-database "$work/mime" 2>/dev/null
for glob in application/aes:\*.aes application/x-orvin-protected:\*.meo application/x-orvin-strong:\*.orv; do
  grep -qF ":$glob" "$work/mime/globs2" || fail "no $glob in the MIME database"
done
grep -q 'application/x-orvin-strong' "$work/mime/magic" || fail "strong files are not recognised by their header"

echo "-- man pages"
cli_help="$("$prefix/bin/orvin-cli" --help)"
for page in orvin orvin-cli; do
  file="$share/man/man1/$page.1.gz"
  warnings="$(zcat "$file" | groff -ww -man -Tutf8 -z 2>&1)"
  [ -z "$warnings" ] || fail "groff -ww on $page.1: $warnings"
  warnings="$(LC_ALL=C.UTF-8 MANWIDTH=80 man --nh --warnings -l "$file" 2>&1 >"$work/$page.txt")"
  [ -z "$warnings" ] || fail "man -l $page.1: $warnings"
done
# Every command and option the CLI's usage names is described in its page.
usage="$(grep '^ *orvin-cli ' <<<"$cli_help")"
words="$(grep -oE -- '--[a-z][a-z-]*' <<<"$usage"; sed -n 's/^ *orvin-cli \[--home DIR\] \([a-z]*\).*/\1/p' <<<"$usage")"
[ "$(wc -w <<<"$words")" -gt 20 ] || fail "could not read the commands and options from orvin-cli --help"
for word in $(sort -u <<<"$words"); do
  grep -qE "(^|[^[:alnum:]-])$word([^[:alnum:]-]|$)" "$work/orvin-cli.txt" \
    || fail "orvin-cli(1) does not name $word"
done
for variable in ORVIN_PASSWORD ORVIN_HOME XDG_DATA_HOME; do
  grep -q "$variable" "$work/orvin-cli.txt" || fail "orvin-cli(1) does not name $variable"
done
for code in 0 1 2 130 143; do
  grep -qE "^ +$code( |$)" "$work/orvin-cli.txt" || fail "orvin-cli(1) does not give exit code $code"
done

echo "-- shell completion"
bash "$here/completion_check.sh" "$share/bash-completion/completions/orvin-cli" \
  || fail "bash completion"
if command -v zsh >/dev/null; then zsh -n "$share/zsh/vendor-completions/_orvin-cli" || fail "zsh completion"; fi
if command -v fish >/dev/null; then
  fish --no-execute "$share/fish/vendor_completions.d/orvin-cli.fish" || fail "fish completion"
  offered="$(fish -c "source $share/fish/vendor_completions.d/orvin-cli.fish; complete -C 'orvin-cli protect --le'")"
  grep -q -- '--level' <<<"$offered" || fail "fish does not complete --level"
fi

echo "-- protect and restore with the installed orvin-cli"
printf 'installed and working\n' >"$work/note.txt"
touch -d '2021-05-04 10:00' "$work/note.txt"
printf 'pass word\n' | "$prefix/bin/orvin-cli" protect --password-stdin --level High "$work/note.txt" >/dev/null \
  || fail "protect"
protected="$(find "$ORVIN_HOME/Data" -type f -name '*.meo' | head -n 1)"
if [ -n "$protected" ]; then
  printf 'pass word\n' | "$prefix/bin/orvin-cli" restore --password-stdin --level High --out "$work/back.txt" \
    "$protected" >/dev/null || fail "restore"
  cmp -s "$work/note.txt" "$work/back.txt" || fail "the restored file differs"
else
  fail "protect wrote nothing into Data"
fi

echo "-- the installed orvin under a virtual X server"
trace="$work/orvin.trace"
xvfb-run -a -s "-screen 0 1280x800x24" "$here/../smoke/window_session.sh" "$prefix/bin/orvin" \
  strace -f -qq --seccomp-bpf -e trace=openat -o "$trace" "$prefix/bin/orvin" \
  || fail "the installed orvin did not start and close"
for asset in bg/default.jpg icons/orvin.svg; do
  grep -qF "\"$share/orvin/$asset\"" "$trace" || fail "orvin did not read $asset from $share/orvin"
done
if grep -E '"[^"]*/assets/[^"]*"' "$trace" | grep -v ENOENT; then fail "orvin read assets from outside the prefix"; fi
# The installed entry and types serve the first start's file-type registration: the person's
# data folder gets no entry or MIME package of its own.
leftovers="$(find "$XDG_DATA_HOME" -path '*/applications/*' -o -path '*/mime/*' 2>/dev/null || true)"
[ -z "$leftovers" ] || fail "the first start wrote desktop files for the person: $leftovers"

finish "the installed tree under $prefix is complete and runs from there"
