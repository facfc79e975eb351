# The Debian package of the installation (cmake/LinuxInstall.cmake): `cpack --preset deb` writes
# build/deb/package/qingtan_<version>_<architecture>.deb, its dependencies found by dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qingtan)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "checks short-video titles for banned words")
set(CPACK_PACKAGE_DESCRIPTION "Qingtan (青檀工具箱) checks a planned short-video title against a GBK word library of
banned words in seven categories and reports, category by category, the words it found. The library
is kept up to date from a word-library server at every start. The package holds the desktop program
and the command-line tools qingtan-check, qingtan-publish and qingtan-update.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's standard texts in Chinese (no English word in a Chinese window), and a font with the Chinese characters.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-translations-l10n)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-cjk | fonts-wqy-microhei | fonts-wqy-zenhei")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QINGTAN_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QINGTAN_HOMEPAGE}")
include(CPack)
