#!/usr/bin/env bash
# Builds the Debian package and checks it as Debian's own checker does: lintian must report
# nothing at all, not even an informational or pedantic tag (there is none we have a reason to
# keep). Also checks what lintian leaves alone: that the changelog's latest entry is the
# package's version, and that the programs are built with the stack protector.
# Usage: lint_package.sh BUILD CPACK HARDENED ENCODING
# HARDENED is ON when the build has the hardening flags. Exits 77 (skipped), saying why on a line
# "skipped: REASON", when lintian is not installed or the build is not hardened, where lintian
# and the check of the stack protector could only fail, unless DRAW_LINTIAN_REQUIRED is set, as
# CI does, so that a missing tool cannot pass.
set -euo pipefail
build=$1 cpack=$2 hardened=$3 encoding=$4

# Not a missing tool: the package is made from the UTF-8 build only, which CI lints too.
if [ "$encoding" != UTF-8 ]; then
    echo "skipped: the package is made from the UTF-8 build only"
    exit 77
fi

skip() {
    if [ -n "${DRAW_LINTIAN_REQUIRED:-}" ]; then
        echo "$1, and DRAW_LINTIAN_REQUIRED is set"
        exit 1
    fi
    echo "skipped: $1"
    exit 77
}
command -v lintian >/dev/null || skip "lintian is not installed (Debian package lintian)"
[ "$hardened" = ON ] ||
    skip "the build is not hardened (no dpkg-buildflags, or -DDRAW_HARDENING=OFF)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
package=$(echo "$work"/package/*.deb)

status=0
# As root lintian warns about itself on standard error; only its findings count.
if ! findings=$(lintian --fail-on error,warning --display-info --pedantic "$package" 2>"$work/lintian.err") ||
    [ -n "$findings" ]; then
    printf 'lintian:\n%s\n' "$findings"
    cat "$work/lintian.err"
    status=1
fi

dpkg-deb -x "$package" "$work/root"
version=$(dpkg-deb -f "$package" Version)
name=$(dpkg-deb -f "$package" Package)
latest=$(gzip -dc "$work/root/usr/share/doc/$name/changelog.gz" | head -n1)
if [[ $latest != "$name ($version) "* ]]; then
    printf 'the changelog starts with\n  %s\nnot an entry for %s %s\n' "$latest" "$name" "$version"
    status=1
fi

for program in "$work"/root/usr/bin/*; do
    symbols=$(readelf --dyn-syms --wide "$program")
    if ! grep -q ' __stack_chk_fail@' <<<"$symbols"; then
        printf '%s is built without the stack protector\n' "${program##*/}"
        status=1
    fi
done
exit $status
