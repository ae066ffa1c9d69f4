/*
 * Explains why a device node cannot be opened and which steps fix that. explainRefusal adds
 * reasons and fixes to one finding, going from a missing node through its permissions to the udev
 * rule, and then sorts the fixes. collectFixes merges the fixes of all findings into one list.
 * Both rely on the single ordered list of fix texts, in which a fix is identified by its text.
 */
#include "cli/doctor/doctor_fixes.h"

#include "cli/doctor/doctor_udev_rule.h"
#include "cli/doctor/doctor_usb_scan.h"

#include <algorithm>

namespace {

const QString kDialout = QStringLiteral("dialout");

// The fixes in the order they are to be carried out.
const QStringList& fixesInOrder() {
    // Built once, at the first call. A single arg() fills both places of %1 in the first text.
    static const QStringList fixes{
        QStringLiteral("sudo install -m 0644 packaging/udev/%1 /etc/udev/rules.d/%1"
                       "   # from the source tree")
            .arg(QLatin1String(kUdevRuleFileName)),
        QStringLiteral("sudo udevadm control --reload-rules && sudo udevadm trigger "
                       "--subsystem-match=hidraw --subsystem-match=tty"),
        QStringLiteral("sudo usermod -aG dialout \"$USER\"   # then log out and in again"),
        QStringLiteral("log in at the computer itself: over SSH the rule's uaccess tag gives "
                       "nothing; for remote use remove the '#' from the rule's GROUP=\"plugdev\" "
                       "line and run: sudo usermod -aG plugdev \"$USER\""),
        QStringLiteral("unplug the logger and plug it in again"),
        QStringLiteral("check the USB cable: lsusb should show %1")
            .arg(loggerUsbIdsTexts().join(QStringLiteral(" or "))),
    };
    return fixes;
}

// Each value is the index of its text in fixesInOrder(), so both must be changed together:
// JoinDialout is 2 and picks the third text, the usermod line for dialout.
enum class Fix { InstallRule, ReloadRules, JoinDialout, LogInAtSeat, Replug, CheckCable };

QString fixText(Fix fix) {
    return fixesInOrder().at(static_cast<qsizetype>(fix));
}

// Skips a text the finding already has, so a fix that several reasons call for is listed once.
void addFixes(NodeFinding& finding, std::initializer_list<Fix> fixes) {
    for (const Fix fix : fixes) {
        const QString text = fixText(fix);
        if (!finding.fixes.contains(text)) {
            finding.fixes.append(text);
        }
    }
}

QString permissionReason(const NodeAttributes& attributes, const AccessContext& context) {
    const QString facts = QStringLiteral("owner %1, group %2, mode %3")
                              .arg(attributes.owner, attributes.group, attributes.mode);
    // The order follows how Linux picks the permission bits: the owner's bits decide for the
    // owner, even when the group's would allow more. A node of this user with mode 0060 is
    // therefore explained by its owner, though the user may be in its group too.
    if (attributes.owner == context.userName) {
        return facts + QStringLiteral(": the owner has no read and write permission");
    }
    if (context.userGroups.contains(attributes.group)) {
        // arg() applies to this literal alone and not to `facts`, so a percent sign in an owner or
        // group name is left as it is.
        return facts + QStringLiteral(": group %1 (this user is a member) has no read and "
                                      "write permission")
                           .arg(attributes.group);
    }
    return facts + QStringLiteral(": this user (%1) is neither the owner nor in group %2")
                       .arg(context.userName, attributes.group);
}

void explainUdevRule(NodeFinding& finding, const AccessContext& context) {
    if (context.udevRulePath.isEmpty()) {
        finding.reasons.append(
            QStringLiteral("the udev rule %1 is not installed (looked in %2)")
                .arg(QLatin1String(kUdevRuleFileName),
                     QStringLiteral("/") + udevRuleFolders().join(QStringLiteral(", /"))));
        // Replugging comes along because a rule acts when a node is created or triggered, not on
        // nodes that merely exist.
        addFixes(finding, {Fix::InstallRule, Fix::ReloadRules, Fix::Replug});
        return;
    }
    finding.reasons.append(
        QStringLiteral("the udev rule is installed (%1), but its uaccess tag gives access only to "
                       "the user logged in at the computer's seat, and only to nodes created "
                       "after the rule was loaded")
            .arg(context.udevRulePath));
    addFixes(finding, {Fix::ReloadRules, Fix::LogInAtSeat, Fix::Replug});
}

// The reasons and fixes for one node, the fixes in the order they were found.
void findReasons(NodeFinding& finding, const AccessContext& context) {
    if (finding.node.isEmpty()) {
        finding.reasons.append(QStringLiteral(
            "the USB device has no hidraw or tty node: no kernel driver has taken it"));
        addFixes(finding, {Fix::Replug});
        return;
    }
    // This has to come before permissionReason, which reads the attributes through the optional.
    if (!finding.attributes) {
        finding.reasons.append(
            QStringLiteral("the device node %1 does not exist").arg(finding.node));
        addFixes(finding, {Fix::Replug});
        return;
    }
    finding.reasons.append(permissionReason(*finding.attributes, context));
    // Concerns serial nodes only. The udev rule is still explained afterwards, so such a node can
    // get both reasons and the fixes of both.
    if (finding.kind == LinkKind::Serial && !context.userGroups.contains(kDialout)) {
        finding.reasons.append(QStringLiteral("this user is not in group dialout"));
        addFixes(finding, {Fix::JoinDialout});
    }
    explainUdevRule(finding, context);
}

} // namespace

void explainRefusal(NodeFinding& finding, const AccessContext& context) {
    findReasons(finding, context);
    // findReasons adds fixes as it meets the reasons. A serial node without the rule, for a user
    // outside dialout, gets JoinDialout, InstallRule, ReloadRules, Replug; sorted, JoinDialout
    // moves behind ReloadRules.
    std::sort(finding.fixes.begin(), finding.fixes.end(), [](const QString& a, const QString& b) {
        return fixesInOrder().indexOf(a) < fixesInOrder().indexOf(b);
    });
}

QStringList collectFixes(const std::vector<NodeFinding>& findings) {
    // No finding at all means there is no node to explain, so the cable is the one hint left.
    // Findings that carry no fixes give an empty list instead.
    if (findings.empty()) {
        return {fixText(Fix::CheckCable)};
    }
    QStringList collected;
    // Walking the ordered list rather than the findings gives the right order and drops duplicates
    // in one go; a text that is not in that list would be left out.
    for (const QString& fix : fixesInOrder()) {
        const bool needed =
            std::any_of(findings.begin(), findings.end(),
                        [&](const NodeFinding& f) { return f.fixes.contains(fix); });
        if (needed) {
            collected.append(fix);
        }
    }
    return collected;
}
