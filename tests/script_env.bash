# Shared start of the whole-program test scripts: strict mode, the build and source folders
# from ctest, a scratch folder to work in (removed afterwards), a headless screen and no data
# folders from the caller's environment.
set -euo pipefail
build=${QX_BUILD:?} source=${QX_SOURCE:?}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fail() { echo "FAIL: $*"; exit 1; }
export QX_VIDEO=headless
unset QXTUT QXTEST
