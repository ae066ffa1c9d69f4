#include "cli/provisioning/append_file.h"

AppendFile::AppendFile(FileHandle file, QString path, QString what, bool emptyAtOpen)
    : file_(std::move(file)), path_(std::move(path)), what_(std::move(what)),
      emptyAtOpen_(emptyAtOpen) {}
