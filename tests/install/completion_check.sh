#!/usr/bin/env bash
# Runs the bash completion of orvin-cli on a table of command lines, as bash-completion would
# when Tab is pressed at their end, and compares what it offers.
#   completion_check.sh COMPLETION_FILE
set -uo pipefail

framework=/usr/share/bash-completion/bash_completion
[ -f "$framework" ] || { echo "bash-completion is not installed"; exit 1; }
# shellcheck disable=SC1090
source "$framework"
# shellcheck disable=SC1090
source "$1"

files="$(mktemp -d)"
trap 'rm -rf "$files"' EXIT
mkdir "$files/folder"
touch "$files/report.doc" "$files/piece.src" "$files/piece.chl"

failures=0
# complete LINE EXPECTED: the words offered for LINE (the cursor at its end), sorted, on one line.
complete_line() {
  local line="$1" expected="$2"
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *" " ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMP_LINE="$line"
  COMP_POINT=${#line}
  COMPREPLY=()
  _orvin_cli orvin-cli "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
  local offered
  offered="$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ' | sed 's/ $//')"
  if [ "$offered" != "$expected" ]; then
    echo "FAIL: '$line' offered '$offered', expected '$expected'"
    failures=$((failures + 1))
  fi
}

cd "$files" || exit 1
complete_line "orvin-cli " "find get memolog protect rebuild restore set split watch"
complete_line "orvin-cli pro" "protect"
complete_line "orvin-cli --" "--help --home --version"
complete_line "orvin-cli --home folder re" "rebuild restore"
complete_line "orvin-cli --home fo" "folder"
complete_line "orvin-cli protect --" "--isf --key-file --key-length --level --password-stdin --strong"
complete_line "orvin-cli restore --" "--isf --key-file --key-length --level --out --password-stdin"
complete_line "orvin-cli watch --" "--key-file --level --once --password-stdin"
complete_line "orvin-cli find x --" "--all --exact --match-ext --null --root"
complete_line "orvin-cli protect --level H" "High High+"
complete_line "orvin-cli watch --level " "High High+ Low Med Uigh Vigh"
complete_line "orvin-cli protect --strong rep" "report.doc"
complete_line "orvin-cli restore --key-file pie" "piece.chl piece.src"
complete_line "orvin-cli rebuild pie" "piece.src"
complete_line "orvin-cli watch " "folder"
complete_line "orvin-cli find x --root " "folder"
complete_line "orvin-cli memolog " "protect unprotect"
complete_line "orvin-cli memolog protect " ""
complete_line "orvin-cli get Unl" "UnlockWord"
complete_line "orvin-cli set DefaultExt " ""
touch -- "$files/-odd"
complete_line "orvin-cli protect -- -" "-odd"

[ "$failures" -eq 0 ] || exit 1
echo "bash completion: every case offered what it should"
