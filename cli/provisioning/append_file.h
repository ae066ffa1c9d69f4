#pragma once

#include "files/file_handle.h"
#include "files/outcome.h"

#include <QByteArray>
#include <QString>

// A regular file opened for appending whole records. Each record goes to the end in one write
// and is on the disk before `append` returns; a record the disk took only part of is cut off
// again. `what` names the file in messages ("the run log").
class AppendFile {
  public:
    // Opens `path`, creating it when it is missing. Anything but a regular file (a folder, a
    // named pipe, a device) is refused at once, without blocking.
    static Outcome<AppendFile> open(const QString& path, const QString& what);

    AppendFile(AppendFile&&) noexcept = default;
    AppendFile& operator=(AppendFile&&) = delete;
    AppendFile(const AppendFile&) = delete;

    // Whether the file held nothing when it was opened.
    bool wasEmpty() const { return emptyAtOpen_; }
    Status append(const QByteArray& bytes);

  private:
    AppendFile(FileHandle file, QString path, QString what, bool emptyAtOpen);
    void removeLast(qint64 bytes);
    // The failure of an append that the disk took only `written` of `size` bytes of.
    Failure partlyWritten(qint64 written, qint64 size) const;

    FileHandle file_;
    QString path_;
    QString what_;
    bool emptyAtOpen_;
};
