#pragma once

#include "link/link_timings.h"

#include <QString>
#include <array>
#include <cstdint>

// How the logger shows itself on USB.
struct HidIdPair {
    std::uint16_t vendorId;
    std::uint16_t productId;
};

// The two HID identities, in the order the search tries them.
inline constexpr HidIdPair kFirstHidPair{17997, 1026}; // 0x464D / 0x0402
inline constexpr HidIdPair kSecondHidPair{10473, 631}; // 0x28E9 / 0x0277
inline constexpr std::array<HidIdPair, 2> kHidPairs{kFirstHidPair, kSecondHidPair};

// The serial link: ports whose description holds one of these texts (case-sensitive),
// opened at 115200 baud with the read and write time-outs of link_timings.h.
inline const std::array<QString, 3> kSerialDescriptionTexts{
    QStringLiteral("USB Serial Device"), QStringLiteral("USB 串行设备"), QStringLiteral("GD32")};
inline constexpr int kSerialBaudRate = 115200;
