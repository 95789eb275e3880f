# The Debian package of the program, made by `cpack` in a build folder
# (scripts/package does it from a Release build). It holds what
# `cmake --install` installs, under /usr; its dependencies on the runtime
# libraries are read from the programs' own shared libraries.

set(ORVANE_PACKAGE_MAINTAINER "The Orvane authors <orvane@example.org>" CACHE STRING
    "Maintainer field of the Debian package: a name and an address in angle brackets")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "${ORVANE_AUTHOR_CREDIT}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "great-circle beam heading and distance to a DX station")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvane tells a radio amateur where to point a directional antenna: from the
operator's own station and a distant (DX) station it gives the great-circle
beam heading and the distance, over the short or the long path, in km or
miles. Positions are entered as Maidenhead locators or as latitude and
longitude, or picked from a built-in DXCC prefix table and personal station
lists. The heading is published to other programs of the desktop through a
local channel, read by the included ddeclient.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ORVANE_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
if(ORVANE_ABOUT_URL)
    set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ORVANE_ABOUT_URL}")
endif()
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The design's face (Arial's metrics) and the desktop's opener of the help
# pages; the program runs without them, with another face and no help.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation, xdg-utils")

# Debian's documentation folder: the copyright file in the machine-readable
# form (holders and licences, the world data's sources), the changelog, and
# the documents the help pages point to.
set(ORVANE_DOC_DIR "${CMAKE_INSTALL_DATADIR}/doc/orvane")
configure_file("${PROJECT_SOURCE_DIR}/data/copyright.in" "${CMAKE_BINARY_DIR}/doc/copyright" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/data/changelog.in" "${CMAKE_BINARY_DIR}/doc/changelog" @ONLY)
add_custom_command(OUTPUT "${CMAKE_BINARY_DIR}/doc/changelog.gz"
    COMMAND sh -c "gzip -9 -n -c changelog > changelog.gz"
    WORKING_DIRECTORY "${CMAKE_BINARY_DIR}/doc"
    DEPENDS "${CMAKE_BINARY_DIR}/doc/changelog"
    VERBATIM)
add_custom_target(orvane_changelog ALL DEPENDS "${CMAKE_BINARY_DIR}/doc/changelog.gz")
install(FILES "${CMAKE_BINARY_DIR}/doc/copyright" "${CMAKE_BINARY_DIR}/doc/changelog.gz"
              "${PROJECT_SOURCE_DIR}/docs/settings-file.md" "${PROJECT_SOURCE_DIR}/docs/azimuth-channel.md"
              "${PROJECT_SOURCE_DIR}/docs/rotator.md" "${PROJECT_SOURCE_DIR}/docs/operating-program.md"
              "${PROJECT_SOURCE_DIR}/docs/map-data.md" "${PROJECT_SOURCE_DIR}/docs/dx-cluster.md"
        DESTINATION "${ORVANE_DOC_DIR}")

# `orvane`, as Debian users type commands, beside `Orvane`.
file(CREATE_LINK Orvane "${CMAKE_BINARY_DIR}/doc/orvane" SYMBOLIC)
install(FILES "${CMAKE_BINARY_DIR}/doc/orvane" DESTINATION "${CMAKE_INSTALL_BINDIR}")

include(CPack)
