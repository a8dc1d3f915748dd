# Sourced by the install and package checks: a scratch folder removed on
# exit, and counted checks that end in one PASS or FAIL line.
#   check_name   the name printed in the summary line

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

checks=0
failures=0
pass() { checks=$((checks + 1)); echo "  ok    $*"; }
fail() { checks=$((checks + 1)); failures=$((failures + 1)); echo "  FAIL  $*"; }
check() { # check DESCRIPTION COMMAND...: passes when the command succeeds
  local what="$1"
  shift
  if "$@" >"$work/out" 2>&1; then pass "$what"; else fail "$what"; sed 's/^/        /' "$work/out"; fi
}
# Prints the summary line; exits 1 when any check failed.
summary() {
  if ((failures == 0)); then
    echo "$check_name: PASS ($checks checks)"
  else
    echo "$check_name: FAIL ($failures of $checks checks failed)"
    exit 1
  fi
}
