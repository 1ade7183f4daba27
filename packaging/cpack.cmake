# The Debian package: `cmake --build <build> --target package` gives
# tabulon_<version>_amd64.deb, its dependencies computed from the binaries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tabulon)
set(CPACK_PACKAGE_VENDOR "Zespół Tabulon")
set(CPACK_PACKAGE_CONTACT "Zespół Tabulon <zespol@tabulon.pl>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "matrix calculator with a Polish interface")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.tabulon.pl/bcc-quorvex.html")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Every picture of the window is SVG, drawn by Qt's SVG plugins, which no binary links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6 (>= 6.4)")
# Qt's own Polish texts for its standard buttons and file dialogs; the program runs without.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-translations-l10n)
# The body under the summary line, in lines short enough for package managers' screens;
# CPack indents it as the control file wants.
set(CPACK_PACKAGE_DESCRIPTION
    "Tabulon computes determinants, inverses, transposes and products of
matrices typed into grids, in 80-bit extended precision or exactly as
fractions. Matrices load from and save to plain text files, and the same
computations run from the command line: tabulon det|inv|tr|mul FILE...")
set(CPACK_STRIP_FILES ON)
include(CPack)
