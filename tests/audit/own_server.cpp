#include "own_server.h"

#include <QProcess>
#include <gtest/gtest.h>

OwnServer::OwnServer(int fileLimitKiB) {
    const QString url = run(QStringLiteral("start"), fileLimitKiB).trimmed();
    location_ = StoreLocation::parse(url).value_or(StoreLocation{});
}

OwnServer::~OwnServer() {
    run(QStringLiteral("stop"));
}

QString OwnServer::run(const QString& action, int fileLimitKiB) {
    QProcess script;
    if (fileLimitKiB > 0) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KELVANE_PG_FILE_LIMIT_KB"),
                           QString::number(fileLimitKiB));
        script.setProcessEnvironment(environment);
    }
    script.start(QStringLiteral(KELVANE_POSTGRESQL_SERVER),
                 {action, folder_.filePath(QStringLiteral("server.state"))});
    script.waitForFinished(120000);
    EXPECT_EQ(script.exitCode(), 0)
        << action.toStdString() << ": " << script.readAllStandardError().toStdString();
    return QString::fromUtf8(script.readAllStandardOutput());
}
