#pragma once

// The fields at which the input check can stop.
enum class InputField {
    RecordInterval,
    StartDelay,
    PdfCompanyName,
    PdfUrl,
    PdfTitle,
    PdfShipmentId,
    PdfPassword,
    H2Temp,
    H1Temp,
    L1Temp,
    L2Temp,
    LimitOrder,
    PdfTitleColor,
    SettingEntry, // the entry of a setting that the window makes from its row
};
