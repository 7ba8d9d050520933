#!/usr/bin/env bash
# scripts/setup's choices, run with stand-ins for dpkg-query, id, sudo, apt-get and soffice in
# a folder that is the whole PATH: which packages it asks apt-get for (never a Writer where
# one is installed, never without --no-remove), and when it fails or goes on without Writer.
set -uo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
setup=$root/scripts/setup
BASE="g++ cmake ninja-build pkgconf libgtest-dev libgmock-dev qt6-base-dev qt6-serialport-dev
      qt6-svg-dev libxlsxwriter-dev libzip-dev libuemf-dev fonts-wqy-microhei qt6-translations-l10n
      libbenchmark-dev libssl-dev python3-docx python3-openpyxl poppler-utils qpdf"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Writes the stand-in `name` (a bash script running `body`) into $work/bin.
stub() {
  printf '#!%s\n%s\n' "$BASH" "$2" >"$work/bin/$1"
  chmod +x "$work/bin/$1"
}

# Runs scripts/setup with `args` where the packages of $INSTALLED are installed, the user id
# is $UID_ (0: root), sudo exists when $SUDO_ is 1, soffice is in PATH when $SOFFICE is 1, and
# apt-get fails at the step named in $APT_FAILS (update, install, or a package's name: any
# install asking for it). Sets status, out, err and apt (apt-get's calls, one a line).
run() {
  rm -rf "${work:?}/bin" "$work/apt.log"
  mkdir -p "$work/bin"
  : >"$work/apt.log"
  local installed=${INSTALLED//[[:space:]]/ }
  stub dpkg-query "for p in $installed; do [ \"\$p\" = \"\${!#}\" ] && { printf 'install ok installed'; exit 0; }; done
echo \"dpkg-query: no packages found matching \${!#}\" >&2; exit 1"
  stub id "echo ${UID_:-1000}"
  [ "${SUDO_:-0}" = 1 ] && stub sudo 'echo "sudo $*" >>'"'$work/apt.log'"'; "$@"'
  [ "${SOFFICE:-0}" = 1 ] && stub soffice 'echo "LibreOffice 7.4"'
  stub apt-get 'echo "apt-get $*" >>'"'$work/apt.log'"'
for a in "$@"; do
  case " ${APT_FAILS:-} " in *" $a "*) echo "E: cannot $a" >&2; exit 100 ;; esac
done
exit 0'
  out=$(cd "$work" && env -i PATH="$work/bin" HOME="$work" APT_FAILS="${APT_FAILS:-}" \
        ${CI+CI="$CI"} ${VKT_REQUIRE_WRITER+VKT_REQUIRE_WRITER="$VKT_REQUIRE_WRITER"} \
        "$BASH" "$setup" "$@" 2>"$work/err")
  status=$?
  err=$(<"$work/err")
  apt=$(<"$work/apt.log")
}

fail() {
  echo "FAILED: $case_: $*" >&2
  echo "  status $status; stdout: $out" >&2
  echo "  stderr: $err" >&2
  echo "  apt-get: ${apt//$'\n'/ | }" >&2
  failures=$((failures + 1))
}
expect_status() { [ "$status" -eq "$1" ] || fail "status $status, not $1"; }
expect_no_apt() { [ -z "$apt" ] || fail "apt-get was run"; }
expect_apt() { grep -qxF -- "$1" <<<"$apt" || fail "no apt-get call: $1"; }
expect_not_asked() { ! grep -q -- "install.* $1\( \|$\)" <<<"$apt" || fail "apt-get was asked for $1"; }
expect_err() { grep -qF -- "$1" <<<"$err" || fail "stderr does not say: $1"; }
expect_err_lines() { [ "$(grep -c . <<<"$err")" -eq "$1" ] || fail "stderr has not $1 line(s)"; }
# Every apt-get install refuses to remove a package.
expect_no_remove() {
  local line
  while IFS= read -r line; do
    case "$line" in *"apt-get install"*) [[ $line == *" --no-remove "* ]] || fail "install without --no-remove: $line" ;; esac
  done <<<"$apt"
}
INSTALL="apt-get install -y -q --no-install-recommends --no-remove"
unset CI VKT_REQUIRE_WRITER

case_="everything installed (Debian's desktop libreoffice-writer)"
INSTALLED="$BASE libreoffice-writer python3-uno fonts-noto-cjk fontconfig" UID_=1000 SUDO_=1 run --writer
expect_status 0; expect_no_apt

case_="desktop libreoffice-writer, the rest of Writer's packages missing"
INSTALLED="$BASE libreoffice-writer" UID_=0 run --writer
expect_status 0
expect_apt "apt-get update -q"
expect_apt "$INSTALL python3-uno fonts-noto-cjk fontconfig"
expect_not_asked libreoffice-writer-nogui; expect_not_asked libreoffice-writer; expect_no_remove

case_="soffice in PATH, no Writer package"
INSTALLED="$BASE python3-uno fonts-noto-cjk fontconfig" SOFFICE=1 UID_=1000 SUDO_=1 run --writer
expect_status 0; expect_no_apt

case_="libreoffice-writer-nogui installed"
INSTALLED="$BASE libreoffice-writer-nogui python3-uno fonts-noto-cjk fontconfig" UID_=1000 run --writer
expect_status 0; expect_no_apt

case_="no Writer at all, installed through sudo"
INSTALLED="$BASE" UID_=1000 SUDO_=1 run --writer
expect_status 0
expect_apt "sudo apt-get update -q"
expect_apt "sudo $INSTALL libreoffice-writer-nogui python3-uno fonts-noto-cjk fontconfig"
expect_no_remove

case_="without --writer, nothing of Writer is asked for"
INSTALLED="${BASE/qpdf/}" UID_=0 run
expect_status 0
expect_apt "$INSTALL qpdf"
expect_not_asked libreoffice-writer-nogui; expect_not_asked python3-uno; expect_no_remove

case_="without --writer, everything installed"
INSTALLED="$BASE" UID_=1000 run
expect_status 0; expect_no_apt

case_="no root and no sudo outside CI"
INSTALLED="$BASE" UID_=1000 run --writer
expect_status 0; expect_no_apt; expect_err_lines 1
expect_err "cannot install libreoffice-writer-nogui python3-uno fonts-noto-cjk fontconfig (no root and no sudo); the Writer tests will skip"

case_="no root and no sudo, VKT_REQUIRE_WRITER=0 beside CI=true"
CI=true VKT_REQUIRE_WRITER=0 INSTALLED="$BASE" UID_=1000 run --writer
expect_status 0; expect_no_apt; expect_err "the Writer tests will skip"

case_="no root and no sudo in CI (CI=true)"
CI=true INSTALLED="$BASE" UID_=1000 run --writer
[ "$status" -ne 0 ] || fail "did not fail"
expect_no_apt; expect_err "Writer is required here"

case_="no root and no sudo in CI (VKT_REQUIRE_WRITER=1)"
VKT_REQUIRE_WRITER=1 INSTALLED="$BASE" UID_=1000 run --writer
[ "$status" -ne 0 ] || fail "did not fail"

case_="no root and no sudo, base packages missing outside CI"
INSTALLED="${BASE/cmake/}" UID_=1000 run --writer
[ "$status" -ne 0 ] || fail "did not fail"
expect_no_apt; expect_err "need root or sudo to install: cmake"

case_="apt-get cannot install a Writer package outside CI (it would remove the office suite)"
APT_FAILS=python3-uno INSTALLED="${BASE/qpdf/} libreoffice-writer" UID_=0 run --writer
expect_status 0
expect_apt "$INSTALL qpdf"
expect_apt "$INSTALL python3-uno fonts-noto-cjk fontconfig"
expect_not_asked libreoffice-writer-nogui; expect_no_remove
expect_err "cannot install python3-uno fonts-noto-cjk fontconfig (apt-get failed"
expect_err "the Writer tests will skip"

case_="apt-get cannot install a Writer package in CI"
CI=true APT_FAILS=fontconfig INSTALLED="$BASE" UID_=0 run --writer
[ "$status" -ne 0 ] || fail "did not fail"
expect_err "Writer is required here"

case_="apt-get cannot install a base package outside CI"
APT_FAILS=qpdf INSTALLED="${BASE/qpdf/}" UID_=0 run --writer
[ "$status" -ne 0 ] || fail "did not fail"
expect_err "apt-get could not install: qpdf"
expect_not_asked python3-uno

case_="apt-get update fails (no network) outside CI, only Writer's packages missing"
APT_FAILS=update INSTALLED="$BASE" UID_=1000 SUDO_=1 run --writer
expect_status 0; expect_err "(sudo apt-get update failed); the Writer tests will skip"
expect_not_asked python3-uno

case_="apt-get update fails (no network) in CI"
CI=true APT_FAILS=update INSTALLED="$BASE" UID_=0 run --writer
[ "$status" -ne 0 ] || fail "did not fail"

case_="apt-get update fails (no network), base packages missing"
APT_FAILS=update INSTALLED="${BASE/qpdf/}" UID_=0 run --writer
[ "$status" -ne 0 ] || fail "did not fail"
expect_err "apt-get update failed; cannot install: qpdf"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of scripts/setup failed" >&2
  exit 1
fi
echo "scripts/setup: every case as expected"
