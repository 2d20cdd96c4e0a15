#!/usr/bin/env bash
# Runs a command with the source and build trees seen from inside a private folder (mode 0700, as a
# home folder or a mktemp -d is) whose path has a space in it, the way a clone may lie on a
# developer's machine. A test that hands a file of either tree to another user then fails here as
# it would from such a clone, whatever the folders above the real trees let through.
#   in_private_folder.sh SOURCE BUILD -- command [arguments...]
# In the command and its arguments @SOURCE@ and @BUILD@ stand for the two trees as seen there.
# Needs root, for a mount namespace of its own; nothing is mounted outside it.
set -u

fail() {
    echo "in_private_folder: FAILED: $*" >&2
    exit 1
}

[ $# -ge 4 ] && [ "$3" = "--" ] || fail "usage: in_private_folder.sh SOURCE BUILD -- command [arguments...]"
source_tree="$(cd "$1" && pwd)" || fail "no source tree $1"
build_tree="$(cd "$2" && pwd)" || fail "no build tree $2"
shift 3
[ "$(id -u)" -eq 0 ] || fail "a private mount namespace needs root"
command -v unshare >/dev/null || fail "no unshare: install the Debian package util-linux"

private="$(mktemp -d "${TMPDIR:-/tmp}/classroom-private.XXXXXX")" || fail "cannot make a private folder"
chmod 0700 "$private"
place="$private/a clone with spaces"
mkdir -p "$place/source" "$place/build"
# Only empty folders are removed: the mount points, never what was mounted on them.
trap 'rmdir "$place/source" "$place/build" "$place" "$private" 2>/dev/null' EXIT

command=()
for argument in "$@"; do
    argument="${argument//@SOURCE@/$place/source}"
    command+=("${argument//@BUILD@/$place/build}")
done

echo "in_private_folder: the trees seen from $place (folder mode $(stat -c %a "$private"))"
unshare --mount --propagation private -- bash -c '
    mount --bind "$1" "$2" && mount --bind "$3" "$4" || exit 1
    shift 4
    exec "$@"
' in_private_folder "$source_tree" "$place/source" "$build_tree" "$place/build" "${command[@]}"
