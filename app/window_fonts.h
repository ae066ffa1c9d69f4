#pragma once

// Asks for this platform's user-interface fonts before the window is made: on Windows Segoe
// UI, with Microsoft YaHei for Chinese characters, or the fonts that are there in their place
// (interface_fonts.h); on Linux the desktop's own font as it is.
void useSystemInterfaceFonts();
