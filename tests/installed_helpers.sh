# shellcheck shell=bash
# Shared by the checks of the installed program (sourced, not run).
fail() { echo "FAIL: $*" >&2; exit 1; }
skip() { echo "skipped: $*"; exit 77; }

# Runs a command in a mount namespace of its own in which PREFIX is bound read-only over
# itself, so that the program finds its own folder closed to it even when run by root, as
# under /usr for a user. Returns 77 where this machine allows no such namespace or mount.
run_with_read_only_prefix() {
    local prefix=$1
    shift
    unshare -m true 2>/dev/null || return 77
    # shellcheck disable=SC2016
    unshare -m bash -c '
        prefix=$1; shift
        mount --bind "$prefix" "$prefix" && mount -o remount,ro,bind "$prefix" || exit 77
        if touch "$prefix/.probe" 2>/dev/null; then echo "prefix is writable" >&2; exit 1; fi
        exec "$@"' run-read-only "$prefix" "$@"
}
