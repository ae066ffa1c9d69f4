# kelvane-cli's shell completions, printed by the built "kelvane-cli completion SHELL" into the
# build folder and installed where each shell looks for the completion of a command it has not
# loaded yet: bash-completion's completions folder, zsh's vendor completions (Debian puts them
# on the fpath) and fish's vendor completions. A cross build, whose kelvane-cli cannot run
# here, makes and installs none.
if(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    return()
endif()

set(KELVANE_COMPLETION_DIR ${CMAKE_CURRENT_BINARY_DIR}/completion)
set(completion_files)
foreach(shell bash zsh fish)
    set(file_bash kelvane-cli.bash)
    set(file_zsh _kelvane-cli)
    set(file_fish kelvane-cli.fish)
    set(output ${KELVANE_COMPLETION_DIR}/${file_${shell}})
    add_custom_command(
        OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${KELVANE_COMPLETION_DIR}
        COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -P ${CMAKE_CURRENT_LIST_DIR}/../run_to_file.cmake
                -- ${CMAKE_CROSSCOMPILING_EMULATOR} $<TARGET_FILE:kelvane-cli> completion ${shell}
        DEPENDS kelvane-cli ${CMAKE_CURRENT_LIST_DIR}/../run_to_file.cmake
        COMMENT "Making the ${shell} completion of kelvane-cli"
        VERBATIM)
    list(APPEND completion_files ${output})
endforeach()
add_custom_target(kelvane_completions ALL DEPENDS ${completion_files})

install(FILES ${KELVANE_COMPLETION_DIR}/kelvane-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME kelvane-cli)
install(FILES ${KELVANE_COMPLETION_DIR}/_kelvane-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${KELVANE_COMPLETION_DIR}/kelvane-cli.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
