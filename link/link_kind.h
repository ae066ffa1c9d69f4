#pragma once

#include <QString>

// The transport kind `deviceType`: no link yet, or the link that the last search opened.
// Serial and Hid are the two links that reach the logger.
enum class LinkKind { NoLink = 0, Serial = 1, Hid = 2 };

// "hid" or "serial", as the tool names a link in text, JSON and the run log; empty for no link.
QString linkName(LinkKind link);
