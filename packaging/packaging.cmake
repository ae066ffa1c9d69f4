# The Debian package: everything the install rules put under the prefix (/usr), with the
# runtime libraries found by dpkg-shlibdeps and a postinst that applies the udev rule.

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kelvane-config-tool)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Kelvane config tool developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "configuration tool for a USB temperature and humidity data logger")
# The extended description as the control file shows it, each line indented by one space:
# lines of at most 79 columns, as Debian's policy asks.
set(CPACK_PACKAGE_DESCRIPTION
    "Reads the settings of a Kelvane USB temperature and humidity data logger
into a form, lets you edit them and writes them back, the logger's clock
included, over USB HID or USB serial.
.
The package holds the desktop tool kelvane-config-tool, the command-line
tool kelvane-cli with its shell completion for bash, zsh and fish, and a
udev rule that gives the user logged in at the computer access to the
logger.")
set(CPACK_PACKAGE_CONTACT "Kelvane config tool developers <kelvane-config-tool@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://github.com/kelvane/kelvane-config-tool")
# The libraries the executables link come from dpkg-shlibdeps (dpkg-dev); the platform
# plugin that shows the window on X11 is loaded at run time, so it is named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
# Qt's own translations: its buttons and file dialogs in the window's language.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA
    ${CMAKE_CURRENT_SOURCE_DIR}/debian/postinst ${CMAKE_CURRENT_SOURCE_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
