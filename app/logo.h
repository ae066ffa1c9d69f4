#pragma once

#include <QPixmap>

// The logo decoded from its base64 text and loaded from memory.
QPixmap logoPixmap();
