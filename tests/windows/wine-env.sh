# shellcheck shell=bash
# Sourced by wine-run and wine-session: the wine settings the Windows tests
# run under. Not a program of its own.

# One private wine prefix per checkout, so that two checkouts testing at once
# neither share a wine server nor stop each other's. POWCONV_WINEPREFIX
# chooses another place.
powconv_checkout=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd -P)
if [ -z "${POWCONV_WINEPREFIX:-}" ]; then
  POWCONV_WINEPREFIX="${TMPDIR:-/tmp}/powconv-wine-$(id -u)-$(printf '%s' "$powconv_checkout" | cksum | cut -d' ' -f1)"
fi
unset powconv_checkout

export WINEPREFIX="$POWCONV_WINEPREFIX"
# 64-bit programs only: no 32-bit wine is needed or installed.
export WINEARCH=win64
# No wine diagnostics on the program's standard error. This also keeps
# Debian's wine from warning that 32-bit wine is missing.
export WINEDEBUG=-all
# winedbg off: otherwise an unhandled exception starts it, and it writes a
# register dump and backtrace to the program's standard output. mscoree and
# mshtml off: wineboot then does not look for .NET and HTML engines that the
# console programs here never use.
export WINEDLLOVERRIDES='winedbg.exe=d;mscoree=d;mshtml=d'

# Wine names Linux files, and passes Linux arguments, in the character set of
# the Linux locale: with UTF-8 a Windows program can make and find names of
# any character, as on Windows, whatever locale the caller has (the tests of
# names outside the ANSI code page need that).
export LC_ALL=C.UTF-8

# True once wine-session has set the prefix up. (Wine's own registry files
# are no sign of that: a running wine server writes them only now and then.)
powconv_wineprefix_ready() {
  [ -f "$WINEPREFIX.ready" ] && [ -d "$WINEPREFIX/drive_c" ]
}
