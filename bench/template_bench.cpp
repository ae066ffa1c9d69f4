// Times template loads of large and special paths and prints the figures: a load should cost
// time in proportion to the file's size, and a path that is no template should fail at once.
#include "config/ini_file.h"
#include "config/template_file.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/stat.h>

namespace {

constexpr double mebibyte = 1024.0 * 1024.0;

// A template whose PARA section also holds many other keys, long continued values and keys
// that refer to each other, grown to about `bytes`.
QByteArray bigTemplate(qint64 bytes) {
    QByteArray text = "[Setting]\ntempstyle = 0\nstartmode = 0\nrecordinterval = 10\n"
                      "startdelay = 30\ntimezone = 14\n\n[PDF]\npdfcompanyname = \npdfurl = \n"
                      "pdftitle = \npdftitlecolor = 223E7D\npdfshipmentid = \npdflanguage = 2\n"
                      "pdftimeformat = 0\npdfpassword = \n\n[PARA]\n";
    for (const char* key : {"h2enable", "h2temp", "h2type", "h2delay", "h1enable", "h1temp",
                            "h1humi", "h1type", "h1delay", "l1enable", "l1temp", "l1humi", "l1type",
                            "l1delay", "l2enable", "l2temp", "l2type", "l2delay"}) {
        text += QByteArray(key) + " = 0\n";
    }
    const QByteArray continuation = "\t" + QByteArray(70, 'c') + "\n";
    for (int key = 0; text.size() < bytes - 4096; ++key) {
        text += "extra" + QByteArray::number(key) + " = %(h2temp)s%%" + "\n";
        if (key % 100 == 0) {
            for (int line = 0; line < 400 && text.size() < bytes - 4096; ++line) {
                text += continuation;
            }
        }
    }
    return text;
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
}

// Loads the path `rounds` times and prints the time of one load.
void timeLoad(const char* what, const QString& path, SecretBox& secrets, int rounds) {
    const qint64 size = QFileInfo(path).isFile() ? QFileInfo(path).size() : 0;
    bool loaded = false;
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round) {
        loaded = loadTemplateFile(path, secrets).ok();
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6 / rounds;
    if (size > 0) {
        std::printf("%-44s %9lld bytes  %-6s %9.3f ms  %9.3f ms/MiB\n", what,
                    static_cast<long long>(size), loaded ? "loads" : "fails", ms,
                    ms / (static_cast<double>(size) / mebibyte));
    } else {
        std::printf("%-44s %15s  %-6s %9.3f ms\n", what, "-", loaded ? "loads" : "fails", ms);
    }
}

} // namespace

int main() {
    QTemporaryDir folder;
    SecretBox secrets(folder.filePath(QStringLiteral("key")));
    std::printf("Template loads (mean of several rounds)\n");
    for (const qint64 size : {qint64(64 * 1024), qint64(256 * 1024), maxIniFileBytes - 1}) {
        const QString path = folder.filePath(QStringLiteral("big%1.ftpl").arg(size));
        writeFile(path, bigTemplate(size));
        timeLoad(
            qPrintable(QStringLiteral("many keys, long continuations, %1 KiB").arg(size / 1024)),
            path, secrets, 5);
    }
    const QString over = folder.filePath(QStringLiteral("over.ftpl"));
    writeFile(over, bigTemplate(maxIniFileBytes) + QByteArray(8192, '\n'));
    timeLoad("larger than 1 MiB", over, secrets, 20);

    const QString fifo = folder.filePath(QStringLiteral("fifo.ftpl"));
    if (mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0) {
        timeLoad("FIFO without a writer", fifo, secrets, 20);
    }
    const QString directory = folder.filePath(QStringLiteral("folder.ftpl"));
    QDir().mkdir(directory);
    timeLoad("directory", directory, secrets, 20);
    timeLoad("character device /dev/zero", QStringLiteral("/dev/zero"), secrets, 20);
    return 0;
}
