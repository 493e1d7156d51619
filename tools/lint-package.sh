#!/usr/bin/env bash
# Lintian on the package built by make package:
#   tools/lint-package.sh PACKAGE_BUILD_DIR
# Prints every tag; fails on errors.
set -euo pipefail
debs=("$1"/quavelor_*.deb)
deb=${debs[-1]}
echo "== lintian $(basename "$deb")"
lintian --tag-display-limit 0 --display-info --fail-on error "$deb"
echo "lintian: no errors"
