#pragma once

#include "link/hid_platform.h"

// The computer's HID devices through hidapi (hidraw back end). Create one per program.
class HidapiPlatform final : public HidPlatform {
  public:
    HidapiPlatform();
    ~HidapiPlatform() override;

    HidapiPlatform(const HidapiPlatform&) = delete;
    HidapiPlatform& operator=(const HidapiPlatform&) = delete;

    std::vector<HidDeviceInfo> enumerate(std::uint16_t vendorId, std::uint16_t productId) override;
    std::unique_ptr<HidPort> open(const HidDeviceInfo& info) override;
};
