#!/usr/bin/env bash
# Makes the Debian package: a Release build in build-package/, packed by CPack
# into build-package/tarvex_<version>_amd64.deb. JOBS sets the build's jobs.
set -euo pipefail
cd "$(dirname "$0")"

./scripts/setup-deps.sh

# Debian's hardening flags, as its own packages are built; no debug info, as
# the package's programs are stripped.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
cxxflags=${cxxflags//-g /}
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=Release -DTARVEX_TESTS=OFF \
  -DTARVEX_BENCHMARKS=OFF "-DCMAKE_CXX_FLAGS=$cxxflags" \
  "-DCMAKE_EXE_LINKER_FLAGS=$(dpkg-buildflags --get LDFLAGS)" >/dev/null
cmake --build build-package -j"${JOBS:-$(nproc)}"
rm -f build-package/tarvex_*.deb
(cd build-package && cpack -G DEB >/dev/null)
ls build-package/tarvex_*_amd64.deb
