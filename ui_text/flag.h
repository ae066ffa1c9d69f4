#pragma once

// The logo: a 200 by 69 pixel PNG with an alpha channel, as base64 text on one line.
extern const char* const imgFlag;
