#pragma once

#include "app/main_dlg.h"
#include "config/settings_record.h"
#include "link/connection_manager.h"
#include "link/hid_device.h"
#include "link/serial_platform.h"
#include "sim/logger_bench.h"
#include "tests/support/recording_dialogs.h"

#include <QCoreApplication>
#include <chrono>

// A started window with a record, a bench of simulated loggers, dialogs and a link of its own,
// for the rows of a table that each need a fresh logger and virtual clock. It notes whether
// the link was open, and the virtual time, when a box was shown.
struct SecondWindow {
    SecondWindow(Trace& trace, SecretBox& secrets)
        : link(bench.hid(), bench.serial(), bench.clock(), trace),
          window(AppContext{record, deviceMode, bench.clock(), dialogs, trace, link, secrets}) {
        window.present(QSize(1366, 768));
        QCoreApplication::processEvents();
        dialogs.onBox = [this](const RecordingDialogs::Box&) {
            openWhileBox = linkIsOpen();
            boxTime = bench.clock().elapsed();
        };
    }

    bool linkIsOpen() const {
        if (link.deviceType() == ConnectionManager::kHidLink) {
            return link.hidDevice() != nullptr && link.hidDevice()->alive();
        }
        return link.ser() != nullptr && link.ser()->isOpen();
    }

    QStringList boxTexts() const {
        QStringList texts;
        for (const auto& box : dialogs.boxes) {
            texts.append(box.text);
        }
        return texts;
    }

    LoggerBench bench;
    SETTINGDATA record;
    QString deviceMode;
    RecordingDialogs dialogs;
    ConnectionManager link;
    MainDlg window;
    bool openWhileBox = false;
    std::chrono::milliseconds boxTime{0};
};
