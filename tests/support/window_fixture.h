#pragma once

#include "app/main_dlg.h"
#include "config/settings_record.h"
#include "sim/virtual_clock.h"
#include "tests/support/capturing_trace.h"
#include "tests/support/recording_dialogs.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

// A main window over a fresh settings record, a virtual clock, recorded dialogs and a
// captured trace.
class WindowFixture : public ::testing::Test {
  protected:
    WindowFixture() : window(AppContext{settingData, deviceMode, clock, dialogs, capture.trace}) {}

    // Runs the start-up of `show` without the event loop, then the tasks it queued.
    void startUp(QSize screen = QSize(1366, 768)) {
        window.present(screen);
        QCoreApplication::processEvents();
    }

    SETTINGDATA settingData;
    QString deviceMode;
    VirtualClock clock;
    RecordingDialogs dialogs;
    CapturingTrace capture;
    MainDlg window;
};
