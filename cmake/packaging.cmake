# `cmake --build <dir> --target package` makes calvora_<version>_<arch>.deb from the
# install rules: both programs, the template in /usr/share/calvora, the desktop entry,
# the icon and the man pages. dpkg-shlibdeps derives the dependencies from the programs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calvora)
set(CPACK_PACKAGE_VENDOR Calvora)
set(CPACK_PACKAGE_CONTACT "Calvora developers <calvora@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "season schedules for a baseball league")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "season schedules for a baseball league\n"
    " Calvora generates the season schedule of a league of two leagues with three\n"
    " divisions each, from a seed: the same settings always give the same season.\n"
    " It writes a plain-text report and, when asked, the schedule file of OOTP3.\n"
    " The package holds the desktop program calvora and the command line calvora-cli.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
