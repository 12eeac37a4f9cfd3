#!/usr/bin/env bash
# Makes the known-answer files with an orvin-cli build, into a new folder:
#
#   tests/data/known-answer/make.sh build/bin/orvin-cli OUT
#
# The files in protected/ were made this way and are the reference; this script never writes
# there. Comparing its output with them (cmp) shows whether a build still writes the same bytes.
# Needs root for the Uigh file: its key is salted with the installation's date, the
# modification time of /etc/machine-id, so the command runs in a mount namespace of its own
# with a stand-in of a fixed date bound over that file.
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: $0 ORVIN_CLI OUT" >&2
  exit 2
fi
cli="$(realpath "$1")"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="$2"
if [ -e "$out" ] && [ -n "$(ls -A "$out")" ]; then
  echo "$out is not empty" >&2
  exit 1
fi
mkdir -p "$out"
out="$(realpath "$out")"

# Every date is the same local date and time wherever the files are restored.
export TZ=UTC
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Every key file has this date; it is the salt of the Vigh key.
key_date="2015-10-21 16:29:00"

# dated FOLDER FILE DATE: a copy of FOLDER/FILE with that modification time; prints its path.
dated() {
  mkdir -p "$work/$1"
  cp "$here/$1/$2" "$work/$1/$2"
  touch -d "$3" "$work/$1/$2"
  echo "$work/$1/$2"
}

# cli HOME PASSWORD ARGUMENTS...: orvin-cli over HOME, the password on standard input ("-": none).
cli() {
  local home="$1" password="$2"
  shift 2
  if [ "$password" = - ]; then
    "$cli" --home "$home" "$@" </dev/null
  else
    printf '%s\n' "$password" | "$cli" --home "$home" "$@" --password-stdin
  fi
}

# protect NAME PASSWORD SOURCE DATE OPTIONS...: protects the source into OUT/NAME.
protect() {
  local name="$1" password="$2" source="$3" date="$4"
  shift 4
  local home="$work/home-$name"
  cli "$home" "$password" protect "$@" "$(dated sources "$source" "$date")" >/dev/null
  mv "$home"/Data/* "$out/$name"
}

protect low.meo "abc" letter.txt "2003-07-03 10:30:00" --level Low
protect med.meo "pässwörd" journal "2011-02-28 23:59:59" --level Med
protect high.meo "correct horse battery staple" table.bin "1999-12-31 08:00:00" --level High
protect high-plus.meo "Tr0ub4dor&3" photo.jpeg "2024-02-29 12:00:00" --level High+
protect key-high.meo - notes.txt "2003-07-03 10:30:00" --level High \
  --key-file "$(dated keys high.key "$key_date")" --key-length 40
protect key-vigh.meo - photo.jpeg "2018-11-11 11:11:11" --level Vigh \
  --key-file "$(dated keys vigh.key "$key_date")" --key-length 40
protect share.aes - letter.txt "2020-01-01 00:00:00" --isf
protect strong.orv "strong and long" notes.txt "2022-06-15 09:45:00" --strong \
  --key-file "$(dated keys strong.key "$key_date")"

# Uigh: the stand-in for the installation's identity file.
installation="$work/installation"
touch -d "2001-09-28 14:05:33" "$installation"
home="$work/home-key-uigh"
unshare -m sh -c 'mount --bind "$1" /etc/machine-id && shift && exec "$@"' sh "$installation" \
  "$cli" --home "$home" protect --level Uigh --key-file "$(dated keys uigh.key "$key_date")" \
  --key-length 48 "$(dated sources table.bin "2010-05-06 07:08:09")" </dev/null >/dev/null
mv "$home"/Data/* "$out/key-uigh.meo"

# The memo-log is protected in the program folder itself.
home="$work/home-memolog"
mkdir -p "$home"
cp "$here/sources/memolog.txt" "$home/memolog.txt"
touch -d "2012-12-21 18:00:00" "$home/memolog.txt"
cli "$home" "memo pass" memolog protect >/dev/null
mv "$home/memolog.pdb" "$out/memolog.pdb"

cli "$work/home-zsplit" - split "$here/sources/photo.jpeg" --out "$out/pair" >/dev/null

ls -l "$out"
