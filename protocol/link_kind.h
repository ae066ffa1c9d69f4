#pragma once

// The two links that reach the logger, numbered as the transport kind `deviceType` numbers
// them (0 stands for no link and has no member here).
enum class LinkKind { Serial = 1, Hid = 2 };
