#pragma once

#include <QString>
#include <optional>
#include <sys/types.h>

// What a file of mode `mode` is when it is no regular file, in the words of otherKindOfFile
// (files/file_kind.h); nothing for a regular file. For what an open handle shows (fstat).
std::optional<QString> otherKindOfMode(mode_t mode);
