# kelvane-cli's shell completion, where each shell looks for the completion of a command it
# has not loaded yet: bash-completion's completions folder, zsh's vendor completions (Debian
# puts them on the fpath) and fish's vendor completions.
set(completion_dir ${CMAKE_CURRENT_LIST_DIR})
install(FILES ${completion_dir}/kelvane-cli.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME kelvane-cli)
install(FILES ${completion_dir}/_kelvane-cli DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)
install(FILES ${completion_dir}/kelvane-cli.fish
        DESTINATION ${CMAKE_INSTALL_DATADIR}/fish/vendor_completions.d)
