# Where an installed Lullmark puts its files (prefix-relative, so /usr and /usr/local both work),
# and the Debian package that scripts/package makes from them. Linux only: Windows copies keep
# everything in the program's own folder.
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()

include(GNUInstallDirs)

set(LULLMARK_PRIVATE_DIR lib/lullmark)
set(LULLMARK_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/lullmark)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(app_id example.lullmark.Lullmark)

# The programs, the help page and the service scripts stay together: the program finds the
# others beside its own real path.
install(TARGETS lullmark RUNTIME DESTINATION ${LULLMARK_PRIVATE_DIR})
if(TARGET lullmark-service)
    install(TARGETS lullmark-service RUNTIME DESTINATION ${LULLMARK_PRIVATE_DIR})
endif()
install(FILES ${PROJECT_SOURCE_DIR}/resources/help.html DESTINATION ${LULLMARK_PRIVATE_DIR})
install(PROGRAMS ${PROJECT_SOURCE_DIR}/resources/installs.bat
                 ${PROJECT_SOURCE_DIR}/resources/removeit.bat
        DESTINATION ${LULLMARK_PRIVATE_DIR})
# Marks the copy as installed: its schedule lives in each user's data folder, whoever runs it.
file(WRITE ${PROJECT_BINARY_DIR}/lullmark-installed
     "This copy of Lullmark was installed by a package: the schedule is kept in each user's data "
     "folder.\n")
install(FILES ${PROJECT_BINARY_DIR}/lullmark-installed DESTINATION ${LULLMARK_PRIVATE_DIR})

file(CREATE_LINK ../${LULLMARK_PRIVATE_DIR}/lullmark ${PROJECT_BINARY_DIR}/lullmark-link SYMBOLIC)
install(FILES ${PROJECT_BINARY_DIR}/lullmark-link DESTINATION ${CMAKE_INSTALL_BINDIR}
        RENAME lullmark)

install(FILES ${packaging}/${app_id}.desktop
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/applications)
install(FILES ${packaging}/${app_id}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/metainfo)
foreach(size 16 32 48 64 128 256)
    install(FILES ${packaging}/icons/${size}x${size}/lullmark.png
            DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${packaging}/icons/lullmark.svg
        DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/icons/hicolor/scalable/apps)

# Manual pages, from scdoc sources, gzipped as Debian wants them.
find_program(SCDOC scdoc)
find_program(GZIP gzip REQUIRED)
set(man_pages lullmark)
if(TARGET lullmark-service)
    list(APPEND man_pages lullmark-service)
endif()
if(SCDOC)
    foreach(page ${man_pages})
        set(man ${PROJECT_BINARY_DIR}/man/${page}.1.gz)
        add_custom_command(
            OUTPUT ${man}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/man
            COMMAND sh -c "'${SCDOC}' < '${packaging}/man/${page}.1.scd' | '${GZIP}' -9n > '${man}'"
            DEPENDS ${packaging}/man/${page}.1.scd
            VERBATIM)
        list(APPEND man_files ${man})
    endforeach()
    add_custom_target(man_pages ALL DEPENDS ${man_files})
    install(FILES ${man_files} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
    message(STATUS "scdoc not found: the manual pages are neither built nor installed")
endif()

# Debian's documentation files and the reasons for the texts that must stay as they are.
set(changelog ${PROJECT_BINARY_DIR}/changelog.gz)
add_custom_command(
    OUTPUT ${changelog}
    COMMAND sh -c "'${GZIP}' -9n < '${packaging}/changelog' > '${changelog}'"
    DEPENDS ${packaging}/changelog
    VERBATIM)
add_custom_target(changelog ALL DEPENDS ${changelog})
install(FILES ${packaging}/copyright ${changelog} DESTINATION ${LULLMARK_DOC_DIR})
install(FILES ${packaging}/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
        RENAME lullmark)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME lullmark)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Lullmark Software")
set(CPACK_PACKAGE_CONTACT "The Lullmark Team <support@lullmark.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "reboot, log off, shut down or lock the computer on a schedule")
set(CPACK_PACKAGE_DESCRIPTION_FILE ${packaging}/description)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://lullmark.example/)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its display plugins at run time, out of sight of the library scan.
set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, systemd")
include(CPack)
