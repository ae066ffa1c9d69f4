#pragma once

#include "app/main_dlg.h"
#include "config/secret_box.h"
#include "config/settings_record.h"
#include "link/connection_manager.h"
#include "link/hid_device.h"
#include "link/serial_platform.h"
#include "sim/logger_bench.h"
#include "tests/support/capturing_trace.h"
#include "tests/support/recording_dialogs.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A main window over a fresh settings record, recorded dialogs, a captured trace, and a
// bench of simulated loggers with its virtual clock.
class WindowFixture : public ::testing::Test {
  protected:
    WindowFixture()
        : clock(bench.clock()), link(bench.hid(), bench.serial(), clock, capture.trace),
          secrets(keyFolder.path()), window(AppContext{settingData, deviceMode, clock, dialogs,
                                                       capture.trace, link, secrets}) {}

    // Runs the start-up of `show` without the event loop, then the tasks it queued.
    void startUp(QSize screen = QSize(1366, 768)) {
        window.present(screen);
        QCoreApplication::processEvents();
    }

    // The texts of the boxes shown so far, in order.
    QStringList boxTexts() const {
        QStringList texts;
        for (const auto& box : dialogs.boxes) {
            texts.append(box.text);
        }
        return texts;
    }

    // Whether the link of the last search is still open.
    bool linkIsOpen() const {
        if (link.deviceType() == ConnectionManager::kHidLink) {
            return link.hidDevice() != nullptr && link.hidDevice()->alive();
        }
        return link.ser() != nullptr && link.ser()->isOpen();
    }

    SETTINGDATA settingData;
    QString deviceMode;
    RecordingDialogs dialogs;
    CapturingTrace capture;
    LoggerBench bench; // simulated loggers and ports, and the virtual clock
    VirtualClock& clock;
    ConnectionManager link;
    QTemporaryDir keyFolder; // the per-user key of the template password lives here
    SecretBox secrets;
    MainDlg window;
};
