#include "link/hid_report_descriptor.h"

#include <gtest/gtest.h>

namespace {

// A vendor-defined device with one 61-byte input and one 61-byte output report, unnumbered.
const QByteArray kVendorInOut =
    QByteArray::fromHex("0600ff0901a101"   // usage page, usage, collection
                        "150026ff00750895" // logical min/max, size 8
                        "3d0901"           // count 61, usage
                        "8102"             // input
                        "953d0901"         // count 61, usage
                        "9102"             // output
                        "c0");             // end collection

TEST(HidReportDescriptor, UnnumberedDeviceWithAnOutputReport) {
    const ReportDescriptorFacts facts = readReportDescriptorFacts(kVendorInOut);
    EXPECT_TRUE(facts.hasOutputReport);
    EXPECT_FALSE(facts.numberedReports);
}

TEST(HidReportDescriptor, InputOnlyDeviceHasNoOutputReport) {
    const QByteArray inputOnly = QByteArray::fromHex("0600ff0901a10175089540090181"
                                                     "02c0");
    const ReportDescriptorFacts facts = readReportDescriptorFacts(inputOnly);
    EXPECT_FALSE(facts.hasOutputReport);
}

TEST(HidReportDescriptor, ReportIdItemMeansNumberedReports) {
    const QByteArray numbered = QByteArray::fromHex("0600ff0901a1018501750895080901810209019102c0");
    const ReportDescriptorFacts facts = readReportDescriptorFacts(numbered);
    EXPECT_TRUE(facts.numberedReports);
    EXPECT_TRUE(facts.hasOutputReport);
}

TEST(HidReportDescriptor, LongItemDataIsSkippedNotReadAsItems) {
    // A long item whose data holds the bytes of an Output item and a Report ID item.
    const QByteArray withLongItem = QByteArray::fromHex("fe0200"
                                                        "9185"
                                                        "8102");
    const ReportDescriptorFacts facts = readReportDescriptorFacts(withLongItem);
    EXPECT_FALSE(facts.hasOutputReport);
    EXPECT_FALSE(facts.numberedReports);
}

TEST(HidReportDescriptor, TruncatedDescriptorsEndTheWalkQuietly) {
    EXPECT_FALSE(readReportDescriptorFacts(QByteArray::fromHex("27ff")).hasOutputReport);
    EXPECT_FALSE(readReportDescriptorFacts(QByteArray::fromHex("fe")).hasOutputReport);
    EXPECT_FALSE(readReportDescriptorFacts(QByteArray()).hasOutputReport);
}

} // namespace
