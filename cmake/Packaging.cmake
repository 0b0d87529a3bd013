# The Debian package, built with CPack from a tree configured for a
# system-wide layout (scripts/package does it):
#     /usr/lib/vantor/   the program folder
#     /usr/bin/          the launchers
#     /usr/share/        menu entry, MIME type, icons, thumbnailer, AppStream
# A tree whose program folder is the prefix itself (build/dist/ of ./run)
# would spread the program over /usr, so it makes no package.
if(VANTOR_PROGRAM_DIR STREQUAL ".")
    return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vantor)
set(CPACK_PACKAGE_VERSION "${VANTOR_VERSION_TEXT}")
set(CPACK_PACKAGE_VENDOR "${VANTOR_COMPANY}")
set(CPACK_PACKAGE_CONTACT "quilmzirk.net <vantor@quilmzirk.net>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Flash movie player with a skinned window")
set(CPACK_PACKAGE_DESCRIPTION
    "Vantor plays Flash movies (SWF files), compressed or not, with its own\n"
    "movie engine, in a window drawn from skins, with a Russian interface.\n"
    "It comes with QuilmFramework, its component setup program, and\n"
    "vantor-render, which renders movies to pictures and makes the\n"
    "thumbnails file managers show.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT) # vantor_<version>_<architecture>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION video)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://quilmzirk.net/")
# The libraries the programs link (Qt, zlib, libpng, libjpeg, libgif and
# whatever joins them) come from dpkg-shlibdeps; the rest is what no linker
# sees: the fonts the player draws its texts with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "shared-mime-info, desktop-file-utils, hicolor-icon-theme")

set(package_scripts "${PROJECT_BINARY_DIR}/package-scripts")
foreach(script postinst postrm)
    configure_file("${PROJECT_SOURCE_DIR}/desktop/update-caches.in" "${package_scripts}/${script}" @ONLY
        FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
endforeach()
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${package_scripts}/postinst;${package_scripts}/postrm")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION TRUE)

include(CPack)
