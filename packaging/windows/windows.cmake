# The Windows programs and what they need beside them: the icon in both executables, Qt's and
# hidapi's libraries with the platform, style, SQLite and PostgreSQL driver plugins, libpq, the
# MinGW-w64 runtime,
# and the licences of all of them. `cmake --install` then gives a folder that runs as it is, which
# scripts/windows turns into a zip file and an installer.

set_target_properties(kelvane-config-tool PROPERTIES WIN32_EXECUTABLE ON)

# The icon: the rendered PNGs in one .ico file, compiled into both executables.
find_program(ICOTOOL icotool)
if(NOT ICOTOOL)
    message(FATAL_ERROR "icotool not found: install icoutils (scripts/windows-deps does)")
endif()
set(icon_ico ${CMAKE_CURRENT_BINARY_DIR}/icons/${KELVANE_APP_ID}.ico)
set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icons)
add_custom_command(
    OUTPUT ${icon_ico}
    COMMAND ${ICOTOOL} --create --output=${icon_ico}
            ${icon_dir}/16x16/${KELVANE_APP_ID}.png ${icon_dir}/24x24/${KELVANE_APP_ID}.png
            ${icon_dir}/32x32/${KELVANE_APP_ID}.png ${icon_dir}/48x48/${KELVANE_APP_ID}.png
            ${icon_dir}/64x64/${KELVANE_APP_ID}.png --raw=${icon_dir}/256x256/${KELVANE_APP_ID}.png
    DEPENDS ${icon_pngs}
    COMMENT "Making the Windows icon"
    VERBATIM)
add_custom_target(kelvane_windows_icon DEPENDS ${icon_ico})

# Each program's resources: the icon, its version information (the project's version, the
# copyright holder of LICENSE) and its manifest (asInvoker, per-monitor DPI awareness, long
# paths, the version 6 common controls). A program installed under another name than its
# target's (OUTPUT_NAME) carries that name; one that asks for administrator rights where the
# user has them names that execution level (highestAvailable) last, the others run as invoked.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
if(NOT license MATCHES "Copyright \\(c\\) (([0-9]+) ([^\n]+))")
    message(FATAL_ERROR "LICENSE: no \"Copyright (c) YEAR HOLDER\" line")
endif()
set(copyright_line ${CMAKE_MATCH_1})
set(copyright_holder ${CMAKE_MATCH_3})
set(version_patch 0)
if(PROJECT_VERSION_PATCH)
    set(version_patch ${PROJECT_VERSION_PATCH})
endif()
set(version_quad ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${version_patch}.0)
function(kelvane_windows_resources program program_description)
    get_target_property(program_file ${program} OUTPUT_NAME)
    if(NOT program_file)
        set(program_file ${program})
    endif()
    set(execution_level asInvoker)
    if(ARGC GREATER 2)
        set(execution_level ${ARGV2})
    endif()
    set(program_manifest ${CMAKE_CURRENT_BINARY_DIR}/resources/${program}.manifest)
    set(program_rc ${CMAKE_CURRENT_BINARY_DIR}/resources/${program}.rc)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/program.manifest.in ${program_manifest} @ONLY)
    configure_file(${CMAKE_CURRENT_LIST_DIR}/program.rc.in ${program_rc} @ONLY)
    set_source_files_properties(${program_rc} PROPERTIES OBJECT_DEPENDS "${icon_ico};${program_manifest}")
    target_sources(${program} PRIVATE ${program_rc})
    add_dependencies(${program} kelvane_windows_icon)
endfunction()
kelvane_windows_resources(kelvane-config-tool "Kelvane config tool")
# The installer's version information, from the same version and copyright line
# (scripts/windows hands it to makensis).
configure_file(${CMAKE_CURRENT_LIST_DIR}/installer-version.nsh.in
               ${PROJECT_BINARY_DIR}/installer-version.nsh @ONLY)
kelvane_windows_resources(kelvane-cli "Kelvane config tool, command line")
install(FILES ${icon_ico} DESTINATION . RENAME kelvane-config-tool.ico)

install(TARGETS kelvane-cli RUNTIME DESTINATION .)

# Libraries and plugins, from the imported targets of the Windows builds they come from.
function(kelvane_install_imported target destination)
    get_target_property(location ${target} IMPORTED_LOCATION_RELEASE)
    if(NOT location)
        get_target_property(location ${target} IMPORTED_LOCATION)
    endif()
    install(FILES ${location} DESTINATION ${destination})
endfunction()
kelvane_install_imported(Qt6::Core .)
kelvane_install_imported(Qt6::Gui .)
kelvane_install_imported(Qt6::Widgets .)
kelvane_install_imported(hidapi::winapi .)
kelvane_install_imported(Qt6::QWindowsIntegrationPlugin platforms)
kelvane_install_imported(Qt6::QWindowsVistaStylePlugin styles)
# The audit trail's store: Qt SQL with its SQLite driver, SQLite built into the driver, and its
# PostgreSQL driver with libpq, which scripts/windows-deps builds into folders of their own.
kelvane_install_imported(Qt6::Sql .)
kelvane_install_imported(Qt6::QSQLiteDriverPlugin sqldrivers)
function(kelvane_install_found file folder destination)
    find_file(KELVANE_WINDOWS_${file} ${file} PATHS ${KELVANE_WINDOWS_PREFIX} PATH_SUFFIXES ${folder}
              NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
    if(NOT KELVANE_WINDOWS_${file})
        message(FATAL_ERROR "${file} is in none of ${KELVANE_WINDOWS_PREFIX}: "
                            "scripts/windows-deps builds it")
    endif()
    install(FILES ${KELVANE_WINDOWS_${file}} DESTINATION ${destination})
endfunction()
kelvane_install_found(qsqlpsql.dll plugins/sqldrivers sqldrivers)
kelvane_install_found(libpq.dll bin .)

# The MinGW-w64 runtime the compiler links against, stripped as Qt's libraries are: without the
# debug sections and symbols Debian's builds of it carry (libstdc++-6.dll is 23.7 MB with them,
# 2.0 MB without), which a DLL's export table does not need.
set(runtime_dir ${CMAKE_CURRENT_BINARY_DIR}/runtime)
set(stripped_runtime)
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE ${runtime_path} OR NOT EXISTS ${runtime_path})
        message(FATAL_ERROR "The compiler does not know where ${runtime} is")
    endif()
    add_custom_command(
        OUTPUT ${runtime_dir}/${runtime}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${runtime_dir}
        COMMAND ${CMAKE_STRIP} --strip-unneeded -o ${runtime_dir}/${runtime} ${runtime_path}
        DEPENDS ${runtime_path}
        VERBATIM)
    list(APPEND stripped_runtime ${runtime_dir}/${runtime})
    install(FILES ${runtime_dir}/${runtime} DESTINATION .)
endforeach()
add_custom_target(kelvane_windows_runtime ALL DEPENDS ${stripped_runtime})

# The installer's helper, which edits the PATH and finds running copies of the tool. It runs
# from the installer's temporary folder, before anything is installed, so it carries its
# runtime in itself; it is not installed.
add_executable(kelvane-setup-helper ${PROJECT_SOURCE_DIR}/setup/windows/environment_path.cpp
               ${PROJECT_SOURCE_DIR}/setup/windows/running_programs.cpp
               ${PROJECT_SOURCE_DIR}/setup/windows/kelvane_setup_helper.cpp)
target_link_libraries(kelvane-setup-helper PRIVATE kelvane_setup)
target_link_options(kelvane-setup-helper PRIVATE -municode -static -s)
set_target_properties(kelvane-setup-helper PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
kelvane_windows_resources(kelvane-setup-helper "Kelvane config tool, setup helper")

# The uninstall command the install registers (uninstall.exe): it runs the uninstaller proper
# from a temporary copy, waits for it and removes the folder (setup/windows/uninstall_launcher.cpp).
# The installer puts it in the install folder; it carries its runtime in itself, as the helper
# does, and asks for the administrator rights the uninstaller asks for.
add_executable(kelvane-uninstall ${PROJECT_SOURCE_DIR}/setup/windows/uninstall_launcher.cpp)
target_link_libraries(kelvane-uninstall PRIVATE kelvane_setup)
target_link_options(kelvane-uninstall PRIVATE -municode -mwindows -static -s)
set_target_properties(kelvane-uninstall PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}
                      OUTPUT_NAME uninstall)
kelvane_windows_resources(kelvane-uninstall "Kelvane config tool, uninstaller" highestAvailable)

# Licences: the tool's own, the licence folders each Windows build keeps, and where the
# sources of each come from.
foreach(prefix ${KELVANE_WINDOWS_PREFIX})
    if(IS_DIRECTORY ${prefix}/share/licenses)
        install(DIRECTORY ${prefix}/share/licenses/ DESTINATION licenses)
    endif()
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/THIRD-PARTY.txt DESTINATION licenses)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licenses RENAME LICENSE.txt)
