#pragma once

#include "app/main_dlg.h"
#include "link/connection_manager.h"
#include "link/hid_device.h"
#include "link/serial_platform.h"
#include "secrets/secret_box.h"
#include "settings/settings_record.h"
#include "sim/simulator_desk.h"
#include "tests/support/audit_folder.h"
#include "tests/support/recording_dialogs.h"

#include <QSize>
#include <QStringList>
#include <chrono>
#include <vector>

// A main window over a fresh settings record, recorded dialogs, and a link of its own to a
// bench of simulated loggers with its virtual clock. For every box shown it notes whether the
// link was open and the virtual time; a test that sets its own `dialogs.onBox` gives that up.
class WindowOnBench {
  public:
    WindowOnBench(Trace& trace, SecretBox& secrets);
    WindowOnBench(const WindowOnBench&) = delete;
    WindowOnBench& operator=(const WindowOnBench&) = delete;

    // Runs the start-up of `show` without the event loop, then the tasks it queued.
    void startUp(QSize screen = QSize(1366, 768));

    // The texts of the boxes shown so far, in order.
    QStringList boxTexts() const;

    // Whether the link of the last search is still open.
    bool linkIsOpen() const;

    // Whether the link was open while the last box was shown; false when none was.
    bool openWhileLastBox() const;
    // The virtual time at which the last box was shown; zero when none was.
    std::chrono::milliseconds lastBoxTime() const;

    SETTINGDATA settingData;
    QString deviceMode;
    RecordingDialogs dialogs;
    // Whether the link was open, and the virtual time, while each box was shown.
    std::vector<bool> openWhileBoxes;
    std::vector<std::chrono::milliseconds> boxTimes;
    SimulatorDesk bench; // simulated loggers and ports, and the virtual clock
    VirtualClock& clock;
    ConnectionManager link;
    AuditFolder windowTrail; // the audit trail of this window
    MainDlg window;

  private:
    void noteBox();
};
