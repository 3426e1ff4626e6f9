# `cpack -G DEB` in the build folder writes tarvex_<version>_amd64.deb from the
# install rules, under /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D editor for paintball field layouts")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Tarvex maintainers <maintainers@tarvex.org>")
# The synopsis is the summary; CPack indents each line of this text and writes
# an empty one as Debian's " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Tarvex lays out paintball fields in 3D: bunkers from field kits placed, moved,
turned and mirrored on a field of a given size with its grid, measured in
yards, meters or feet, and studied by their lanes of sight.

The package holds the editor and three command-line programs: tarvex-plan
draws a layout's sheet as PDF, SVG or PNG, tarvex-kit packs and checks field
kits, and tarvex-layout converts layouts from and to other tools.")
# The libraries the programs link come from dpkg-shlibdeps; the engine's
# plug-ins, loaded by name at run time, from Debian's engine package, and a
# GL driver to draw with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libogre1.12.10")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
