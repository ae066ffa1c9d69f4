#include "app/window_fonts.h"

// The desktop's font settings reach Qt through its platform theme.
void useSystemInterfaceFonts() {}
