#!/usr/bin/env bash
# Rewrites drawstat's golden reports in tests/data from what the programs of BUILD_DIR print, then
# shows what changed, converted to UTF-8 for reading. Usage: tests/update_golden.sh BUILD_DIR
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 BUILD_DIR" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
cd "$(dirname "$0")/.."

cmake --build "$build" --target draw_tests
DRAW_UPDATE_GOLDEN=1 "$build/tests/draw_tests" --gtest_filter='StatGolden.*' --gtest_brief=1

git -c diff.cp932.textconv='iconv -f CP932 -t UTF-8' diff -- tests/data
git ls-files --others --exclude-standard -- 'tests/data/*.txt' | while read -r file; do
  echo "new file $file:"
  iconv -f CP932 -t UTF-8 "$file"
done
