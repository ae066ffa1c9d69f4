/*
 * Renders the result of a chain verification as lines of text or as a JSON object, both from the
 * same report. Each form goes through the chains first and the problems after them. The text ends
 * at its line of counts when the report is ok, while the JSON has a "problems" array in either
 * case.
 */
#include "cli/audit/verify_report_text.h"

#include "cli/json_output.h"
#include "seams/printable_text.h"

#include <QJsonArray>
#include <QLocale>

namespace {

// "1 chain", "1,204 records", with the thousands grouped as English writes them.
QString counted(qint64 count, const QString& one, const QString& many) {
    // The locale is fixed, so the output does not change with the computer's own. Only a count of
    // exactly 1 takes the singular: 0 gives "0 records".
    return QLocale(QLocale::English).toString(count) + u' ' + (count == 1 ? one : many);
}

QJsonObject problemJson(const VerifyProblem& problem) {
    return {{"kind", verifyProblemWord(problem.kind)},
            {"chain", problem.chainId},
            {"station", problem.station},
            {"sequence", problem.sequence == 0 ? QJsonValue() : QJsonValue(problem.sequence)},
            {"message", problem.text()}};
}

} // namespace

QString verifyReportText(const VerifyReport& report) {
    QString text;
    for (const ChainReport& chain : report.chains) {
        // The chain's ID fills %1 alone, then the other four fill %2 to %5 in one pass, so a
        // marker inside a station's name is left as it is.
        text +=
            QStringLiteral("chain %1  %2  key %3  %4  %5\n")
                .arg(chain.chainId)
                .arg(printableText(chain.station), chain.fingerprint,
                     counted(chain.records, QStringLiteral("record"), QStringLiteral("records")),
                     chain.problem ? QStringLiteral("does not hold") : QStringLiteral("holds"));
    }
    const QString counts =
        counted(static_cast<qint64>(report.chains.size()), QStringLiteral("chain"),
                QStringLiteral("chains")) +
        QStringLiteral(", ") +
        counted(report.records, QStringLiteral("record"), QStringLiteral("records"));
    if (report.ok()) {
        return text + counts + QStringLiteral(": every record holds\n");
    }
    text += counts + QStringLiteral(": ") +
            counted(static_cast<qint64>(report.problems.size()), QStringLiteral("fault"),
                    QStringLiteral("faults")) +
            QStringLiteral(" found\n");
    for (const VerifyProblem& problem : report.problems) {
        text += printableText(problem.text()) + u'\n';
    }
    return text;
}

QJsonObject verifyReportJson(const VerifyReport& report) {
    QJsonArray chains;
    for (const ChainReport& chain : report.chains) {
        // "holds" here is for one chain and comes from its own problem; the "holds" beside
        // "chains" comes from ok() and is for the whole report. A reader can match a problem to
        // its chain by the "chain" key that both objects have.
        chains.append(QJsonObject{{"chain", chain.chainId},
                                  {"station", chain.station},
                                  {"keyFingerprint", chain.fingerprint},
                                  {"records", chain.records},
                                  {"holds", !chain.problem.has_value()}});
    }
    QJsonArray problems;
    for (const VerifyProblem& problem : report.problems) {
        problems.append(problemJson(problem));
    }
    return {{"chains", chains},
            {"records", report.records},
            {"holds", report.ok()},
            {"problems", problems}};
}
