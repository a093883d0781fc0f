# The Debian package: `cpack -G DEB` in the build folder makes it from what
# `cmake --install` installs, below /usr.
set(CPACK_GENERATOR DEB)
# The package holds what was built; cpack does not first build every target (the tests and
# benchmarks included). `cmake --install` never builds either.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)
set(CPACK_PACKAGE_NAME plimo-css-editor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Editor for CSS style sheets and the documents that carry them")
set(CPACK_PACKAGE_DESCRIPTION
  "Opens style sheets and the HTML, XHTML, XML and SVG documents that carry styles into one
project tree, with themes of selectors, properties and values, value pickers, a code view,
mark-up clean-up through HTML Tidy and previews.")
set(CPACK_PACKAGE_CONTACT "Plimo CSS editor developers <plimo-css-editor@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
# The libraries the programs link are found by dpkg-shlibdeps; HTML Tidy is opened at run
# time, fontconfig is reached through Qt, and Qt finds its window system in a plug-in.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libtidy5deb1, libfontconfig1, qt6-qpa-plugins")
include(CPack)
