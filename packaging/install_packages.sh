#!/usr/bin/env bash
# Installs the Debian packages that building the three programs needs (`programs`), or building
# them and their Debian package (`package`), or building them and running the test suite, whose
# UTF-8 build makes the package too (`tests`), and any PACKAGE named after the set, as .ci/run
# names its own tools. Only what is missing is installed, so a machine that has it all is left
# alone and needs no network; as root apt-get runs as it is, otherwise through sudo.
#     packaging/install_packages.sh programs|package|tests [PACKAGE...]
set -euo pipefail

# The compiler, CMake and make; dpkg-dev, whose dpkg-buildflags gives a Release build its
# hardening flags; the Boost headers, from which drawstat takes the chi-square distribution.
programs=(g++ cmake make dpkg-dev libboost-dev)
# cpack reads the programs' library dependencies with dpkg-shlibdeps, which needs file.
package=(file)
# GoogleTest; rsvg-convert and xmllint, which check drawstat's plot; tmux, the terminal in which
# a test stops pipelines with Ctrl-C.
tests=(libgtest-dev librsvg2-bin libxml2-utils tmux)

case ${1:-} in
programs) wanted=("${programs[@]}") ;;
package) wanted=("${programs[@]}" "${package[@]}") ;;
tests) wanted=("${programs[@]}" "${package[@]}" "${tests[@]}") ;;
*)
    echo "usage: $0 programs|package|tests [PACKAGE...]" >&2
    exit 2
    ;;
esac
shift
wanted+=("$@")

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "$0: no apt-get here: install what Debian calls ${wanted[*]} by this system's own" \
        "means, then run the commands from cmake on" >&2
    exit 1
fi

# A package that was removed but left its configuration counts as missing.
missing=()
for package in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing+=("$package")
done
[ ${#missing[@]} -gt 0 ] || exit 0

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "$0: installing ${missing[*]} needs root, and there is no sudo" >&2
        exit 1
    fi
    as_root=(sudo)
fi
echo "$0: installing ${missing[*]}"
"${as_root[@]}" apt-get update
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
    apt-get install -y --no-install-recommends "${missing[@]}"
