// Times template loads of every shape of a file at the size limit and of special paths, and
// prints the figures: a load should cost time and memory in proportion to the file's size,
// and a path that is no template should fail at once.
//
// Memory is the peak resident memory a load adds: each shape is loaded in a child process of
// its own, whose peak (VmHWM) is first lowered to what is resident before the load, then read
// after it. The figure counts every page the load touched, the file's bytes and decoded text
// included.
#include "bench/peak_memory.h"
#include "bench/template_shapes.h"
#include "templates/ini_file.h"
#include "templates/template_file.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/stat.h>

namespace {

// A file at the size limit, of any shape, should load within these.
constexpr double goalMs = 200;
constexpr double goalMib = 32;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    }
}

struct LoadFigures {
    bool loaded = false;
    double msPerLoad = 0;
    long peakAddedKib = -1; // -1: not measured
};

// Loads the path once with its peak memory measured, then `rounds` times more for the time.
LoadFigures measureLoad(const QString& path, SecretBox& secrets, int rounds) {
    LoadFigures figures;
    if (resetPeakResident()) {
        const long before = peakResidentKib();
        figures.loaded = loadTemplateFile(path, secrets).ok();
        figures.peakAddedKib = peakResidentKib() - before;
    }
    QElapsedTimer timer;
    timer.start();
    for (int round = 0; round < rounds; ++round) {
        figures.loaded = loadTemplateFile(path, secrets).ok();
    }
    figures.msPerLoad = static_cast<double>(timer.nsecsElapsed()) / 1e6 / rounds;
    return figures;
}

void printFigures(const char* what, const QString& path, const LoadFigures& figures) {
    const QFileInfo file(path);
    const QString size = file.isFile() ? QString::number(file.size()) : QStringLiteral("-");
    const double mib = static_cast<double>(figures.peakAddedKib) / 1024.0;
    const QString peak =
        figures.peakAddedKib < 0 ? QStringLiteral("-") : QString::number(mib, 'f', 1);
    const bool overGoal = figures.msPerLoad > goalMs || mib > goalMib;
    std::printf("%-38s %9s  %-5s %9.3f ms  %7s MiB%s\n", what, qPrintable(size),
                figures.loaded ? "loads" : "fails", figures.msPerLoad, qPrintable(peak),
                overGoal ? "  OVER THE GOAL" : "");
}

// Measures the load of the path in a child process of its own and prints the figures.
void reportLoad(const char* what, const QString& path, SecretBox& secrets, int rounds) {
    runInChildProcess([&] { printFigures(what, path, measureLoad(path, secrets, rounds)); });
}

} // namespace

int main() {
    QTemporaryDir folder;
    SecretBox secrets(folder.filePath(QStringLiteral("key")));
    std::printf(
        "Template loads: time (mean of several rounds) and peak memory added by one load\n");
    std::printf("Goal: under %.0f ms and %.0f MiB; about 1 MiB is the measurement's own floor "
                "(pages a first load touches)\n",
                goalMs, goalMib);
    std::printf("%-38s %9s  %-5s %12s  %11s\n", "shape", "bytes", "", "time", "memory");

    int number = 0;
    for (const TemplateShape& shape : templateShapes()) {
        const QString path = folder.filePath(QStringLiteral("shape%1.ftpl").arg(++number));
        writeFile(path, shape.make(maxIniFileBytes));
        reportLoad(shape.name, path, secrets, 5);
    }
    const QString over = folder.filePath(QStringLiteral("over.ftpl"));
    writeFile(over, templateShapes().front().make(maxIniFileBytes) + QByteArray(8192, '\n'));
    reportLoad("larger than 1 MiB", over, secrets, 20);

    const QString fifo = folder.filePath(QStringLiteral("fifo.ftpl"));
    if (mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0) {
        reportLoad("FIFO without a writer", fifo, secrets, 20);
    }
    const QString directory = folder.filePath(QStringLiteral("folder.ftpl"));
    QDir().mkdir(directory);
    reportLoad("directory", directory, secrets, 20);
    reportLoad("character device /dev/zero", QStringLiteral("/dev/zero"), secrets, 20);
    return 0;
}
