#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <unistd.h>

// The built kelvane-cli as a process of its own, for what only a process shows: the signals it
// is sent, a standard output that its reader closed, the bytes of its command line. Every wait
// is bounded; a process still running when the object ends is killed. POSIX only.
class CliProcess {
  public:
    struct Ending {
        bool exited = false; // false: ended by a signal, or still running when the wait ran out
        int code = -1;
        QString out;
        QString err;
    };

    // Runs in `workingFolder`, which is its home too: the program's key and settings stay there.
    explicit CliProcess(const QString& workingFolder) {
        process_.setWorkingDirectory(workingFolder);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), workingFolder);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), workingFolder + "/data");
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), workingFolder + "/config");
        process_.setProcessEnvironment(environment);
        // waitForReadyRead waits for the channel read: standard error, where the trace goes.
        process_.setReadChannel(QProcess::StandardError);
        process_.setChildProcessModifier([this] { setUpChild(); });
    }
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;
    ~CliProcess() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }

    static QString program() {
        return QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/.."))
            .filePath(QStringLiteral("kelvane-cli"));
    }

    void start(const QStringList& arguments) {
        process_.start(program(), arguments);
        ASSERT_TRUE(process_.waitForStarted(10000)) << program().toStdString();
    }

    // Starts kelvane-cli with `arguments` as bytes, however they decode: through a shell script
    // that holds them as they are.
    void startWithBytes(const QList<QByteArray>& arguments) {
        QByteArray command = "exec " + quoted(QFile::encodeName(program()));
        for (const QByteArray& argument : arguments) {
            command += ' ' + quoted(argument);
        }
        const QString script = scriptFolder_.filePath("run-kelvane-cli.sh");
        QFile file(script);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(command + '\n');
        file.close();
        process_.start(QStringLiteral("/bin/sh"), {script});
        ASSERT_TRUE(process_.waitForStarted(10000));
    }

    // Starts kelvane-cli with a standard output whose reader has gone away ("| head -1" once
    // head has its line): every write to it fails, and raises SIGPIPE.
    void startWithOutputClosed(const QStringList& arguments) {
        outputClosed_ = true;
        start(arguments);
    }

    // Reads standard error until it holds `text`; false when the process ended or the time ran
    // out first.
    bool waitForError(const QString& text, std::chrono::milliseconds within) {
        const QDeadlineTimer deadline(within);
        while (!err_.contains(text)) {
            if (process_.state() == QProcess::NotRunning || deadline.hasExpired()) {
                return false;
            }
            process_.waitForReadyRead(
                static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
            readError();
        }
        return true;
    }

    // Sends `signal` to the program while it runs (never to a process group: no id is 0).
    void send(int signal) const {
        const qint64 id = process_.processId();
        ASSERT_GT(id, 0) << "kelvane-cli is not running";
        ::kill(static_cast<pid_t>(id), signal);
    }

    Ending finish(std::chrono::milliseconds within) {
        Ending ending;
        process_.waitForFinished(static_cast<int>(within.count()));
        readError();
        ending.exited = process_.state() == QProcess::NotRunning &&
                        process_.exitStatus() == QProcess::NormalExit;
        ending.code = ending.exited ? process_.exitCode() : -1;
        ending.out = QString::fromUtf8(process_.readAllStandardOutput());
        ending.err = err_;
        return ending;
    }

  private:
    // Runs in the child before kelvane-cli starts. SIGPIPE as a shell leaves it: Qt ignores it
    // in this process, and a child would keep that.
    void setUpChild() const {
        ::signal(SIGPIPE, SIG_DFL);
        int ends[2];
        if (outputClosed_ && ::pipe(ends) == 0) {
            ::dup2(ends[1], STDOUT_FILENO);
            ::close(ends[0]);
            ::close(ends[1]);
        }
    }

    static QByteArray quoted(const QByteArray& argument) {
        QByteArray text = argument;
        text.replace('\'', "'\\''");
        return '\'' + text + '\'';
    }

    void readError() { err_ += QString::fromUtf8(process_.readAllStandardError()); }

    QTemporaryDir scriptFolder_; // out of the working folder, whose files a test may count
    QProcess process_;
    QString err_;
    bool outputClosed_ = false;
};
