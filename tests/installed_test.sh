#!/usr/bin/env bash
# Installs the build into a fresh root, either with `cmake --install` or from the Debian package,
# and checks what a user gets there: the files, the manual pages, and the results of the
# installed programs run from a folder that is neither the build nor the source folder.
# Usage: installed_test.sh install|package BUILD SOURCE CMAKE|CPACK ENCODING
# Exits 77 (skipped), saying why on a line "skipped: REASON", when the package cannot be unpacked
# here, or when the build's texts are not the UTF-8 ones the package is made of.
set -euo pipefail
mode=$1 build=$2 source=$3 tool=$4 encoding=$5

if [ "$mode" = package ] && [ "$encoding" != UTF-8 ]; then
    echo "skipped: the package is made from the UTF-8 build only"
    exit 77
fi

if [ "$mode" = package ] && ! command -v dpkg-deb >/dev/null; then
    echo "skipped: dpkg-deb is not installed"
    exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
case $mode in
install)
    "$tool" --install "$build" --prefix "$root/usr" >/dev/null
    ;;
package)
    "$tool" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >/dev/null
    dpkg-deb -x "$work"/package/*.deb "$root"
    ;;
esac

expected_files='usr/bin/drawone
usr/bin/drawstat
usr/bin/drawtwo
usr/share/doc/draw/changelog.gz
usr/share/doc/draw/copyright
usr/share/man/man1/drawone.1.gz
usr/share/man/man1/drawstat.1.gz
usr/share/man/man1/drawtwo.1.gz'
actual_files=$(cd "$root" && find . -type f | sed 's|^\./||' | sort)
if [ "$actual_files" != "$expected_files" ]; then
    printf 'installed files:\n%s\nexpected:\n%s\n' "$actual_files" "$expected_files"
    exit 1
fi
# The manual pages are the build's, made from the sources for its encoding, compressed: none keeps
# a line marked for one encoding, and a UTF-8 build's examples convert nothing.
for page in "$source"/man/*.1; do
    installed=$root/usr/share/man/man1/${page##*/}.gz
    gzip -dc "$installed" | cmp "$build/man/${page##*/}" -
    if gzip -dc "$installed" | grep -n '^\.\\" [{}]'; then
        echo "${page##*/}: a line marked for one encoding is installed"
        exit 1
    fi
    examples=$(gzip -dc "$installed" | sed -n '/^\.SH EXAMPLES/,/^\.SH /p')
    if [ "$encoding" = UTF-8 ] && grep -n iconv <<<"$examples"; then
        echo "${page##*/}: the UTF-8 build's examples convert with iconv"
        exit 1
    fi
done
# The other documents are the sources themselves, compressed.
gzip -dc "$root/usr/share/doc/draw/changelog.gz" | cmp "$source/packaging/changelog" -
cmp "$source/packaging/copyright" "$root/usr/share/doc/draw/copyright"

cd "$work"
# Runs an installed program with seed 1 up to its fifth hit and compares its whole output.
check_first_intervals() {
    local program=$1 expected=$2
    "$root/usr/bin/$program" -s1 -w5 -p >"$program.out" 2>/dev/null
    printf "$expected" >"$program.expected"
    if ! cmp -s "$program.out" "$program.expected"; then
        printf '%s wrote:\n' "$program"; od -c "$program.out"
        printf 'expected:\n'; od -c "$program.expected"
        exit 1
    fi
}
check_first_intervals drawone '   97\n  155\n  135\n   44\n  424\n'
check_first_intervals drawtwo '  127\n   46\n  201\n   78\n   38\n'

# The installed drawstat reads three intervals and writes their table. They are the start of one
# seed's run, so the table has the generator's law too, from the tables built in.
printf '    1\n    2\n    1\n' | "$root/usr/bin/drawstat" --histogram --odds=2 >drawstat.out
printf 'interval\tobserved\texpected\tcycle\n1\t2\t1.5\t0.0149912\n2\t1\t0.75\t0.0149114\n' >drawstat.expected
if ! cmp -s drawstat.out drawstat.expected; then
    printf 'drawstat wrote:\n'; od -c drawstat.out
    exit 1
fi
