#!/usr/bin/env bash
# scripts/balance run from a folder outside the repository, with the built
# simulator: the output lands where it was asked for, relative to that
# folder; a missing output folder and bad skills are refused; several
# skills make one page.
#   balance_from_another_folder.sh REPOSITORY ORVIK-SIM
set -euo pipefail
repository=$1
sim=$2
here=$(mktemp -d "${TMPDIR:-/tmp}/orvik-balance-test-XXXXXX")
trap 'rm -rf "$here"' EXIT
cd "$here"

check() {
  echo "balance test: $1" >&2
  exit 1
}

if "$repository/scripts/balance" --sim "$sim" 1 5 missing/page.png 2> err.txt; then
  check "a missing output folder was not refused"
fi
grep -q "does not exist" err.txt || check "the refusal does not name the folder: $(cat err.txt)"
[[ ! -e missing ]] || check "the missing folder was created"

if "$repository/scripts/balance" --sim "$sim" --skills 0.2,fast 1 5 page.png 2> err.txt; then
  check "a bad skill was not refused"
fi

mkdir pages
"$repository/scripts/balance" --sim "$sim" --skills 0.2,0.9 1 5 pages/page.png > out.txt 2> err.txt ||
  check "the balance page failed: $(cat err.txt)"
[[ "$(head -c 8 pages/page.png | od -An -tx1 | tr -d ' \n')" == 89504e470d0a1a0a ]] || check "no PNG was written"
grep -q "wrote $here/pages/page.png" out.txt || check "it did not say where it wrote: $(cat out.txt)"
grep -q "2 in all" err.txt || check "the progress lines are missing: $(cat err.txt)"
echo "balance test: passed"
