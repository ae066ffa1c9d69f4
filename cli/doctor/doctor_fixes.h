#pragma once

#include "cli/doctor/device_access_probe.h"
#include "cli/doctor/doctor_report.h"

#include <QStringList>

// What the doctor knows about the user and the system while it explains one node.
struct AccessContext {
    QString userName;
    QStringList userGroups;
    QString udevRulePath; // empty when the rule is not installed
};

// Fills in the reasons a node that cannot be opened gives, and the fixes for them.
void explainRefusal(NodeFinding& finding, const AccessContext& context);

// Every fix of the findings once, in the order to carry them out; when nothing was found, the
// hint to check the cable.
QStringList collectFixes(const std::vector<NodeFinding>& findings);
