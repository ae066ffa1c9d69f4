# The Windows programs and what they need beside them: the icon in both executables, Qt's and
# hidapi's libraries with the platform and style plugins, the MinGW-w64 runtime, and the
# licences of all of them. `cmake --install` then gives a folder that runs as it is, which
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
set(icon_rc ${CMAKE_CURRENT_BINARY_DIR}/icons/kelvane_icon.rc)
file(WRITE ${icon_rc} "1 ICON \"${icon_ico}\"\n")
set_source_files_properties(${icon_rc} PROPERTIES OBJECT_DEPENDS ${icon_ico})
add_custom_target(kelvane_windows_icon DEPENDS ${icon_ico})
foreach(program kelvane-config-tool kelvane-cli)
    target_sources(${program} PRIVATE ${icon_rc})
    add_dependencies(${program} kelvane_windows_icon)
endforeach()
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

# The MinGW-w64 runtime the compiler links against.
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE ${runtime_path} OR NOT EXISTS ${runtime_path})
        message(FATAL_ERROR "The compiler does not know where ${runtime} is")
    endif()
    install(FILES ${runtime_path} DESTINATION .)
endforeach()

# Licences: the tool's own, the licence folders each Windows build keeps, and where the
# sources of each come from.
foreach(prefix ${KELVANE_WINDOWS_PREFIX})
    if(IS_DIRECTORY ${prefix}/share/licenses)
        install(DIRECTORY ${prefix}/share/licenses/ DESTINATION licenses)
    endif()
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/THIRD-PARTY.txt DESTINATION licenses)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION licenses RENAME LICENSE.txt)
