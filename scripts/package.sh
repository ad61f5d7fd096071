#!/usr/bin/env bash
# Builds the Debian package, build/package/lodgera_<version>_<architecture>.deb, from the build
# with warnings as errors (build/ci, the one the tests run on). Install it with
#   sudo apt install ./build/package/lodgera_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

cmake --preset ci
cmake --build --preset ci -j "$(nproc)" --target hotel downloader lodgera_package_files
rm -rf build/package
cpack -G DEB --config build/ci/CPackConfig.cmake -B build/package
rm -rf build/package/_CPack_Packages
ls -l build/package/*.deb
