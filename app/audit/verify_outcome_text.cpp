/*
 * Puts the report of a verification into plain text for the user. verifyOutcomeText chooses
 * between one statement that all holds and a list with a line for each problem; problemLine names
 * the place and whatWasDone says what happened there. Both results end with the same line of
 * counts.
 */
#include "app/audit/verify_outcome_text.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// The translation context of Verify's outcome.
struct AuditVerifyOutcome {
    Q_DECLARE_TR_FUNCTIONS(AuditVerifyOutcome)
};

QString whatWasDone(VerifyProblem::Kind kind) {
    // There is no default case, so that compilers which check switches can warn when a kind is
    // added without its words; the empty string after the switch only serves a value outside the
    // enumeration.
    switch (kind) {
    case VerifyProblem::Kind::Edited:
        return AuditVerifyOutcome::tr("it was changed after it was signed");
    case VerifyProblem::Kind::Deleted:
        return AuditVerifyOutcome::tr("records before it were deleted");
    case VerifyProblem::Kind::Inserted:
        return AuditVerifyOutcome::tr("it was not made in this place by its station");
    case VerifyProblem::Kind::OutOfOrder:
        return AuditVerifyOutcome::tr("it was moved out of its place");
    case VerifyProblem::Kind::Truncated:
        return AuditVerifyOutcome::tr("records after it were deleted");
    case VerifyProblem::Kind::KeyReplaced:
        return AuditVerifyOutcome::tr("the chain's signing key was replaced");
    }
    return {};
}

QString problemLine(const VerifyProblem& problem) {
    // Sequence 0 stands for a problem tied to no single record, so only the chain is named: chain
    // 3 of station LAB with KeyReplaced gives "Chain 3 (LAB): the chain's signing key was
    // replaced." This is tested before the station, so such a problem takes this form even if its
    // station is empty.
    if (problem.sequence == 0) {
        return AuditVerifyOutcome::tr("Chain %1 (%2): %3.")
            .arg(problem.chainId)
            .arg(problem.station, whatWasDone(problem.kind));
    }
    if (problem.station.isEmpty()) {
        return AuditVerifyOutcome::tr("Record %1, of no chain: %2.")
            .arg(problem.sequence)
            .arg(whatWasDone(problem.kind));
    }
    return AuditVerifyOutcome::tr("Record %1 of chain %2 (%3): %4.")
        .arg(problem.sequence)
        .arg(problem.chainId)
        .arg(problem.station, whatWasDone(problem.kind));
}

} // namespace

QString verifyOutcomeText(const VerifyReport& report) {
    const QString counts = AuditVerifyOutcome::tr("Records checked: %1, in chains: %2.")
                               .arg(report.records)
                               .arg(static_cast<qint64>(report.chains.size()));
    if (report.ok()) {
        return AuditVerifyOutcome::tr(
                   "Every record holds: each is signed by its station's key and follows on "
                   "from the one before it; none was changed, deleted, inserted or put out of "
                   "order.") +
               u'\n' + counts;
    }
    QStringList lines{
        AuditVerifyOutcome::tr("The audit trail does not hold. The first record that does not, in "
                               "each chain where one does not:")};
    for (const VerifyProblem& problem : report.problems) {
        lines.append(problemLine(problem));
    }
    lines.append(counts);
    // Joined with line breaks and without markup: two problems give four lines, the heading, one
    // for each and the counts.
    return lines.join(u'\n');
}
