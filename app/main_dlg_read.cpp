// Read Device: the read sequence, with the three fields it fills at once and the form reload.
#include "app/control_state.h"
#include "app/main_dlg.h"
#include "commands/read_sequence.h"
#include "link/connection_manager.h"
#include "link/hid_device.h"

#include <QLineEdit>

namespace {

void showEntryText(QLineEdit* entry, const QString& text, ControlState stateAfter) {
    setControlState(entry, ControlState::Normal);
    entry->setText(text);
    setControlState(entry, stateAfter);
}

// The window's side of a read: the Device ID, Device Time and Start Time fields as soon as
// their replies come, and the zone lookup with its box.
class WindowReadListener final : public ReadListener {
  public:
    explicit WindowReadListener(MainDlg& dlg) : dlg_(dlg) {}

    void deviceIdRead(const QString& deviceId) override {
        showEntryText(dlg_.deviceIdEntry, deviceId, ControlState::Disabled);
    }
    void deviceTimeRead(const QString& deviceTimeText) override {
        showEntryText(dlg_.deviceTimeEntry, deviceTimeText, ControlState::ReadOnly);
    }
    void startTimeRead(const QString& startTimeText) override {
        showEntryText(dlg_.startTimeEntry, startTimeText, ControlState::Normal);
    }
    std::optional<int> zoneIndexFor(const QString& zoneCode) override {
        return dlg_.getimezoneIdex(zoneCode);
    }

  private:
    MainDlg& dlg_;
};

} // namespace

void MainDlg::readDeviceSetting() {
    const BusyCursor::Scope busy(busyCursor_);
    WindowReadListener listener(*this);
    if (readDevice(commandEnv(), {ctx_.settingData, ctx_.deviceMode, listener}).done()) {
        reloadData();
    }
}

void MainDlg::readDeviceSettingViaHid() {
    const BusyCursor::Scope busy(busyCursor_);
    ctx_.link.hidDevice()->setcallback();
    WindowReadListener listener(*this);
    if (runReadSequence(commandEnv(), LinkKind::Hid, {ctx_.settingData, ctx_.deviceMode, listener})
            .done()) {
        reloadData();
    }
}
