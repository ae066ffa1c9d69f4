/*
 * Finds a hidraw node's report descriptor by the node's file name and has its bytes read into
 * facts about the reports.
 */
#include "link/device_descriptor.h"

#include <QFile>
#include <QFileInfo>

// The descriptor of /dev/hidrawN lies in sysfs.
ReportDescriptorFacts descriptorFactsOf(const QString& path) {
    QFile file(QStringLiteral("/sys/class/hidraw/%1/device/report_descriptor")
                   .arg(QFileInfo(path).fileName()));
    // When the descriptor cannot be opened, the device counts as having an output report and
    // unnumbered reports.
    if (!file.open(QIODevice::ReadOnly)) {
        return {.hasOutputReport = true, .numberedReports = false};
    }
    return readReportDescriptorFacts(file.readAll());
}
