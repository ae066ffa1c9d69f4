#include "child_process.h"
#include "test_stores.h"

#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif

// The roles a child of the audit tests plays. Each writes what happened as lines on standard
// output for the parent to read:
//   append LOCATION KEYS ACCOUNT COUNT      begins and ends COUNT records: "appended N"
//   begin-and-wait LOCATION KEYS ACCOUNT    begins one: "begun SEQUENCE"; ends it once its
//                                           input closes: "ended"
//   hold-lock LOCATION                      takes the store's write lock (and the chains' rows):
//                                           "locked"; lets go once its input closes
//   fill LOCATION KEYS ACCOUNT BYTES        appends under a file size limit of BYTES until the
//                                           store refuses: "stopped KIND ENDED BEGUN"
//   open-as-nobody LOCATION KEYS            opens and begins as an unprivileged user, when run
//                                           as root: "begun" or "failed KIND"
// Any failure to get going is "failed KIND" with the message on standard error.

namespace {

void say(const QString& line) {
    std::fputs(qPrintable(line + u'\n'), stdout);
    std::fflush(stdout);
}

int failed(const AuditFailure& failure) {
    say(QStringLiteral("failed ") + auditFailureWord(failure.kind));
    std::fputs(qPrintable(failure.message() + u'\n'), stderr);
    return 1;
}

void waitForClosedInput() {
    std::string line;
    while (std::getline(std::cin, line)) {
    }
}

AuditEntry entryFor(int number) {
    AuditEntry entry;
    entry.frontEnd = QStringLiteral("cli");
    entry.action = QStringLiteral("write");
    entry.deviceId = QStringLiteral("W%1").arg(number, 4, 10, QChar(u'0'));
    entry.link = QStringLiteral("hid");
    entry.settingsBefore = QJsonObject{{QStringLiteral("interval"), 60}};
    entry.settingsSent = QJsonObject{{QStringLiteral("interval"), 120}};
    return entry;
}

AuditEnd done() {
    return AuditEnd{AuditEnding::Done,
                    QString(),
                    {QStringLiteral("AT+SETINTERVAL:120")},
                    QJsonObject{{QStringLiteral("interval"), 120}}};
}

StoreLocation locationOf(const QString& text) {
    return StoreLocation::parse(text).value_or(StoreLocation{});
}

AuditOutcome<std::unique_ptr<AuditTrail>> openTrail(const QStringList& args, Clock& clock) {
    return AuditTrail::open(locationOf(args.value(1)),
                            testStation(args.value(3, QStringLiteral("ann"))), clock,
                            AuditTrail::Options{args.value(2), std::chrono::seconds(30)});
}

int append(const QStringList& args) {
    SystemClock clock;
    auto trail = openTrail(args, clock);
    if (!trail) {
        std::fputs("while opening\n", stderr);
        return failed(trail.failure());
    }
    const int count = args.value(4).toInt();
    for (int number = 1; number <= count; ++number) {
        auto begun = (*trail)->begin(entryFor(number));
        if (!begun) {
            std::fputs("while beginning\n", stderr);
            return failed(begun.failure());
        }
        if (auto ended = (*trail)->end(*begun, done()); !ended) {
            std::fputs("while ending\n", stderr);
            return failed(ended.failure());
        }
    }
    say(QStringLiteral("appended %1").arg(count));
    return 0;
}

int beginAndWait(const QStringList& args) {
    SystemClock clock;
    auto trail = openTrail(args, clock);
    if (!trail) {
        return failed(trail.failure());
    }
    auto begun = (*trail)->begin(entryFor(1));
    if (!begun) {
        return failed(begun.failure());
    }
    say(QStringLiteral("begun %1").arg(begun->record.sequence));
    waitForClosedInput();
    if (auto ended = (*trail)->end(*begun, done()); !ended) {
        return failed(ended.failure());
    }
    say(QStringLiteral("ended"));
    return 0;
}

int holdLock(const QStringList& args) {
    auto connection = SqlConnection::open(locationOf(args.value(1)), std::chrono::seconds(30));
    if (!connection) {
        return failed(connection.failure());
    }
    if (auto begun = (*connection)->beginWrite(); !begun) {
        return failed(begun.failure());
    }
    if (auto locked = (*connection)
                          ->run(QStringLiteral("SELECT chain_id FROM audit_chain") +
                                (*connection)->dialect().lockedRow);
        !locked) {
        return failed(locked.failure());
    }
    say(QStringLiteral("locked"));
    waitForClosedInput();
    (*connection)->rollback();
    return 0;
}

// File size limits and users are POSIX's; their cases run on Linux alone.
#ifndef _WIN32
int fill(const QStringList& args) {
    SystemClock clock;
    auto trail = openTrail(args, clock);
    if (!trail) {
        return failed(trail.failure());
    }
    // Past the limit a write fails with EFBIG instead of the signal ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlim_t limit = args.value(4).toULongLong();
    const rlimit fileSize{limit, limit};
    ::setrlimit(RLIMIT_FSIZE, &fileSize);
    int begun = 0;
    int ended = 0;
    for (int number = 1; number <= 1000000; ++number) {
        auto record = (*trail)->begin(entryFor(number));
        if (!record) {
            std::fputs(qPrintable(record.failure().message() + u'\n'), stderr);
            say(QStringLiteral("stopped %1 %2 %3")
                    .arg(auditFailureWord(record.failure().kind))
                    .arg(ended)
                    .arg(begun));
            return 0;
        }
        ++begun;
        auto end = (*trail)->end(*record, done());
        if (!end) {
            std::fputs(qPrintable(end.failure().message() + u'\n'), stderr);
            say(QStringLiteral("stopped %1 %2 %3")
                    .arg(auditFailureWord(end.failure().kind))
                    .arg(ended)
                    .arg(begun));
            return 0;
        }
        ++ended;
    }
    say(QStringLiteral("never full"));
    return 1;
}

int openAsNobody(const QStringList& args) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        say(QStringLiteral("failed setuid"));
        return 1;
    }
    SystemClock clock;
    auto trail = openTrail(args, clock);
    if (!trail) {
        return failed(trail.failure());
    }
    auto begun = (*trail)->begin(entryFor(1));
    if (!begun) {
        return failed(begun.failure());
    }
    say(QStringLiteral("begun"));
    return 0;
}
#endif

} // namespace

int runChildRole(const QStringList& arguments) {
    const QString role = arguments.value(0);
    if (role == QLatin1String("append")) {
        return append(arguments);
    }
    if (role == QLatin1String("begin-and-wait")) {
        return beginAndWait(arguments);
    }
    if (role == QLatin1String("hold-lock")) {
        return holdLock(arguments);
    }
#ifndef _WIN32
    if (role == QLatin1String("fill")) {
        return fill(arguments);
    }
    if (role == QLatin1String("open-as-nobody")) {
        return openAsNobody(arguments);
    }
#endif
    say(QStringLiteral("failed unknown-role"));
    return 2;
}
