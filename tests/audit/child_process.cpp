#include "child_process.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

ChildProcess::ChildProcess(const QStringList& role) {
    process_.setProgram(QCoreApplication::applicationFilePath());
    process_.setArguments(QStringList{QString::fromLatin1(childRoleFlag)} + role);
    process_.start();
    if (!process_.waitForStarted(60000)) {
        ADD_FAILURE() << "the child did not start: " << process_.errorString().toStdString();
    }
}

ChildProcess::~ChildProcess() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished(60000);
    }
}

QString ChildProcess::nextLine() {
    while (!process_.canReadLine()) {
        if (process_.state() == QProcess::NotRunning || !process_.waitForReadyRead(60000)) {
            return QString::fromUtf8(process_.readAll()).trimmed();
        }
    }
    return QString::fromUtf8(process_.readLine()).trimmed();
}

void ChildProcess::closeInput() {
    process_.closeWriteChannel();
}

void ChildProcess::kill() {
    process_.kill();
    process_.waitForFinished(60000);
}

int ChildProcess::finish() {
    process_.closeWriteChannel();
    if (!process_.waitForFinished(300000) || process_.exitStatus() != QProcess::NormalExit) {
        return -1;
    }
    return process_.exitCode();
}

QString ChildProcess::errors() {
    return QString::fromUtf8(process_.readAllStandardError());
}
