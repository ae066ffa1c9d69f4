// What the window's logger commands work with: its answers, its fields and its boxes.
#include "app/control_state.h"
#include "app/main_dlg.h"
#include "seams/dialogs.h"

#include <QLineEdit>

namespace {

void showEntryText(QLineEdit* entry, const QString& text, ControlState stateAfter) {
    setControlState(entry, ControlState::Normal);
    entry->setText(text);
    setControlState(entry, stateAfter);
}

} // namespace

CommandEnv MainDlg::commandEnv(WindowCommand command) {
    Dialogs& dialogs = ctx_.dialogs;
    return {.link = ctx_.link,
            .clock = ctx_.clock,
            .trace = ctx_.trace,
            .retryClockString = [&dialogs] { return askClockRetry(dialogs); },
            .readProgress = [this](const ReadEvent& event) { showReadEvent(event); },
            .ended = [&dialogs, command](
                         const CommandOutcome& outcome) { showEnding(dialogs, command, outcome); }};
}

// The Device ID, Device Time and Start Time fields as soon as their replies come, and the box
// for a zone the table does not know.
void MainDlg::showReadEvent(const ReadEvent& event) {
    switch (event.kind) {
    case ReadEvent::Kind::DeviceId:
        showEntryText(deviceIdEntry, event.text, ControlState::Disabled);
        return;
    case ReadEvent::Kind::DeviceTime:
        showEntryText(deviceTimeEntry, event.text, ControlState::ReadOnly);
        return;
    case ReadEvent::Kind::StartTime:
        showEntryText(startTimeEntry, event.text, ControlState::Normal);
        return;
    case ReadEvent::Kind::UnknownZone:
        getimezoneIdex(event.text);
        return;
    }
}
