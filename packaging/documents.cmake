# The documents the Debian package carries, in the form Debian's policy asks for: the manual
# pages compressed with gzip -9n, the copyright file in the machine-readable format made from
# LICENSE, and CHANGELOG.md as the changelog of a native package (Debian's changelog format,
# compressed). Included after packaging.cmake, which names the maintainer.

find_program(GZIP gzip REQUIRED)
set(documents_dir ${CMAKE_CURRENT_BINARY_DIR}/documents)
set(package_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})

set(document_files)
# The manual page of kelvane-cli is the hand-written one with its synopsis, global options and
# commands made from the table of commands by a small program linked with it; a cross build,
# whose program cannot run here, installs no manual page of kelvane-cli.
set(pages kelvane-config-tool.1)
if(NOT CMAKE_CROSSCOMPILING OR CMAKE_CROSSCOMPILING_EMULATOR)
    add_executable(kelvane-manual-page ${PROJECT_SOURCE_DIR}/cli/main/kelvane_manual_page.cpp)
    target_link_libraries(kelvane-manual-page PRIVATE kelvane_cli)
    set(cli_page_in ${CMAKE_CURRENT_SOURCE_DIR}/man/kelvane-cli.1.in)
    add_custom_command(
        OUTPUT ${documents_dir}/kelvane-cli.1
        COMMAND ${CMAKE_COMMAND} -E make_directory ${documents_dir}
        COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:kelvane-manual-page> ${cli_page_in}
                ${documents_dir}/kelvane-cli.1
        DEPENDS kelvane-manual-page ${cli_page_in}
        COMMENT "Making the manual page kelvane-cli.1 from the table of commands"
        VERBATIM)
    list(APPEND pages kelvane-cli.1)
endif()
foreach(page ${pages})
    set(copy_command)
    set(source ${documents_dir}/${page})
    if(NOT page STREQUAL "kelvane-cli.1")
        set(source ${CMAKE_CURRENT_SOURCE_DIR}/man/${page})
        set(copy_command COMMAND ${CMAKE_COMMAND} -E copy ${source} ${documents_dir}/${page})
    endif()
    # The uncompressed page stays beside the compressed one, for groff to check.
    add_custom_command(
        OUTPUT ${documents_dir}/${page}.gz
        COMMAND ${CMAKE_COMMAND} -E make_directory ${documents_dir}
        ${copy_command}
        COMMAND ${GZIP} -9nkf ${documents_dir}/${page}
        DEPENDS ${source}
        COMMENT "Compressing the manual page ${page}"
        VERBATIM)
    install(FILES ${documents_dir}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    list(APPEND document_files ${documents_dir}/${page}.gz)
endforeach()

# The changelog's newest version is the project's.
set(changelog_md ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
file(STRINGS ${changelog_md} newest_heading REGEX "^## " LIMIT_COUNT 1)
if(NOT newest_heading MATCHES "^## ${PROJECT_VERSION} - [0-9]+-[0-9]+-[0-9]+$")
    message(FATAL_ERROR "CHANGELOG.md: the newest heading \"${newest_heading}\" is not "
                        "\"## ${PROJECT_VERSION} - YYYY-MM-DD\"; add the version's changes")
endif()
set(changelog_script ${CMAKE_CURRENT_SOURCE_DIR}/debian/debian-changelog)
add_custom_command(
    OUTPUT ${documents_dir}/changelog.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${documents_dir}
    COMMAND ${changelog_script} ${changelog_md} ${CPACK_PACKAGE_NAME} ${CPACK_PACKAGE_CONTACT}
            ${documents_dir}/changelog
    COMMAND ${GZIP} -9nf ${documents_dir}/changelog
    DEPENDS ${changelog_md} ${changelog_script}
    COMMENT "Making the package's changelog from CHANGELOG.md"
    VERBATIM)
install(FILES ${documents_dir}/changelog.gz DESTINATION ${package_doc_dir})
list(APPEND document_files ${documents_dir}/changelog.gz)

# The copyright file: the holder and the licence text from LICENSE.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)")
    message(FATAL_ERROR "LICENSE: no \"Copyright (c)\" line")
endif()
set(KELVANE_COPYRIGHT ${CMAKE_MATCH_1})
string(FIND "${license}" "Permission is hereby granted" licence_start)
if(licence_start EQUAL -1)
    message(FATAL_ERROR "LICENSE: not the MIT licence the copyright file names (Expat)")
endif()
string(SUBSTRING "${license}" ${licence_start} -1 KELVANE_LICENSE_TEXT)
string(STRIP "${KELVANE_LICENSE_TEXT}" KELVANE_LICENSE_TEXT)
string(REPLACE "\n\n" "\n.\n" KELVANE_LICENSE_TEXT "${KELVANE_LICENSE_TEXT}")
string(REPLACE "\n" "\n " KELVANE_LICENSE_TEXT "${KELVANE_LICENSE_TEXT}")
configure_file(debian/copyright.in ${documents_dir}/copyright @ONLY)
# A change of the licence or of the changelog's versions configures the build again.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE
                                                               ${changelog_md})
install(FILES ${documents_dir}/copyright DESTINATION ${package_doc_dir})

# The keys of kelvane-cli's JSON, which its manual page points to.
install(FILES ${PROJECT_SOURCE_DIR}/docs/json.md DESTINATION ${package_doc_dir})

add_custom_target(kelvane_documents ALL DEPENDS ${document_files})
