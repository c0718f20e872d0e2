#!/usr/bin/env bash
# scripts/test-package run by a user who is not root and has no password-less
# sudo: it fails at once, saying why, and installs nothing.
# Usage: without-root-test.sh SOURCE_DIR
set -euo pipefail

source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "without-root-test: $*" >&2
    exit 1
}

# A user of id 1000 whose sudo asks for a password.
# shellcheck disable=SC2016  # expanded by the fake id, not here
printf '#!/bin/sh\n[ "$1" = -u ] && echo 1000 || exec /usr/bin/id "$@"\n' >"$work/id"
printf '#!/bin/sh\nexit 1\n' >"$work/sudo"
chmod +x "$work/id" "$work/sudo"

status=0
PATH="$work:$PATH" timeout 60 "$source_dir/scripts/test-package" >"$work/out" 2>"$work/err" ||
    status=$?
[ "$status" -eq 1 ] || fail "exit status $status, not 1; stdout: $(cat "$work/out")"
grep -q 'needs root or password-less sudo' "$work/err" ||
    fail "no reason given: $(cat "$work/err")"
