/*
 * Wires a main window to simulated loggers and records the state of the link at each box. Showing
 * a box calls back into this object, which stores one entry in each of two vectors, so the same
 * index in both means the same box.
 */
#include "tests/support/window_on_bench.h"

#include <QCoreApplication>

WindowOnBench::WindowOnBench(Trace& trace, SecretBox& secrets)
    : clock(bench.clock()), link(bench.hid(), bench.serial(), clock, trace),
      window(AppContext{settingData, deviceMode, clock, dialogs, trace, link, secrets,
                        windowTrail.audit}) {
    // The callback holds this object's address, which stays valid because the class cannot be
    // copied.
    dialogs.onBox = [this](const RecordingDialogs::Box&) { noteBox(); };
}

void WindowOnBench::startUp(QSize screen) {
    window.present(screen);
    QCoreApplication::processEvents();
}

QStringList WindowOnBench::boxTexts() const {
    QStringList texts;
    for (const auto& box : dialogs.boxes) {
        texts.append(box.text);
    }
    return texts;
}

bool WindowOnBench::linkIsOpen() const {
    // The device type decides which of the two handles is asked.
    if (link.deviceType() == LinkKind::Hid) {
        return link.hidDevice() != nullptr && link.hidDevice()->alive();
    }
    return link.ser() != nullptr && link.ser()->isOpen();
}

bool WindowOnBench::openWhileLastBox() const {
    return !openWhileBoxes.empty() && openWhileBoxes.back();
}

std::chrono::milliseconds WindowOnBench::lastBoxTime() const {
    return boxTimes.empty() ? std::chrono::milliseconds{0} : boxTimes.back();
}

void WindowOnBench::noteBox() {
    openWhileBoxes.push_back(linkIsOpen());
    boxTimes.push_back(clock.elapsed());
}
