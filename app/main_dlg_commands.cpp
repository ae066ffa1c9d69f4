// How the window runs its logger commands: on the command thread, one at a time, with the
// window locked and its progress shown until the command's end signal; what a command needs of
// the window runs back on the window's thread.
#include "app/command_lock.h"
#include "app/command_progress_text.h"
#include "app/control_state.h"
#include "app/guarded_application.h"
#include "app/main_dlg.h"
#include "commands/logger_identities.h"
#include "link/connection_manager.h"
#include "seams/dialogs.h"
#include "seams/trace.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace {

// Carries one logger command from its start on the window to its end signal. runCommand locks the
// window and hands runOnLogger to the command thread, which settles the logger and calls the job
// with a CommandEnv whose callbacks go back through onWindow. endCommand then unlocks the window
// and runs the follow-up. A close during a command sets closing_ and asks for a stop; from then on
// the environment's callbacks ask and show nothing, and the program quits only once the thread is
// no longer running.
void showEntryText(QLineEdit* entry, const QString& text, ControlState stateAfter) {
    setControlState(entry, ControlState::Normal);
    entry->setText(text);
    setControlState(entry, stateAfter);
}

// Tells the window when the desktop closes it.
class CloseWatch final : public QObject {
  public:
    explicit CloseWatch(std::function<void()> onClose) : onClose_(std::move(onClose)) {}

    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Close) {
            onClose_();
        }
        // False passes the event on to the window, so the watch observes the close and does not
        // block it.
        return false;
    }

  private:
    std::function<void()> onClose_;
};

} // namespace

void MainDlg::watchClose() {
    closeWatch_ = std::make_unique<CloseWatch>([this] {
        // The thread may still be using the link and the window, so the quit is left to
        // endCommand, which tries again after the command's end.
        if (commandThread_.running()) {
            closing_ = true;
            commandThread_.requestStop();
            return;
        }
        endProgramIfClosed();
    });
    rootDlg->installEventFilter(closeWatch_.get());
    // With rootDlg as the context object the handler runs on the window's thread, and the
    // connection ends with the window.
    QObject::connect(&commandThread_, &CommandThread::commandEnded, rootDlg.get(),
                     [this](WindowCommand /*command*/, const CommandEnd& end) { endCommand(end); });
}

bool MainDlg::runCommand(WindowCommand command, const WindowJob& job, AfterCommand then) {
    // A second command is refused, not queued: on false, neither the job nor the follow-up will
    // run.
    if (commandThread_.running() || closing_) {
        return false;
    }
    runningCommand_.emplace(busyCursor_, *rootDlg, std::move(then));
    progressLine->clear();
    // The job is captured by copy because the thread uses it after this call has returned.
    commandThread_.start(command, [this, command, job] { return runOnLogger(command, job); });
    return true;
}

void MainDlg::endCommand(const CommandEnd& end) {
    // The follow-up is moved out first because reset destroys its holder, and reset comes before
    // the call so that the follow-up finds the window unlocked.
    const AfterCommand then = std::move(runningCommand_->then);
    runningCommand_.reset();
    if (end.failed()) {
        progressLine->clear();
        reportHandlerFailure(end.failure);
    }
    if (closing_) {
        endProgramIfClosed();
        return;
    }
    // There is no outcome when the command stopped before a logger was chosen, and then the
    // follow-up is skipped.
    if (end.outcome && then) {
        then(*end.outcome);
    }
}

void MainDlg::reloadReportingFailure() {
    if (const std::optional<QString> failure = reloadData()) {
        reportHandlerFailure(*failure);
    }
}

void MainDlg::endProgramIfClosed() {
    if (endsProgram_ && !commandThread_.running()) {
        // Queued, so that the window the close is hiding now is hidden when the program ends.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::quit(); }, Qt::QueuedConnection);
    }
}

std::optional<CommandOutcome> MainDlg::runOnLogger(WindowCommand command, const WindowJob& job) {
    std::vector<LoggerCandidate> attached = ctx_.link.attachedLoggers();
    // With none or one attached there is nothing to choose, so the job runs at once and its
    // environment names no chosen logger.
    if (attached.size() < 2) {
        return job(commandEnv(command));
    }
    // Named in the question as people know them: each one's device ID first, with the read's
    // own commands only.
    commandThread_.onWindow([this] {
        if (!closing_) {
            progressLine->setText(askingForDeviceIdsText());
        }
    });
    CommandThread& thread = commandThread_;
    readDeviceIds({.link = ctx_.link,
                   .clock = ctx_.clock,
                   .trace = ctx_.trace,
                   .stopNow = [&thread] { return thread.stopRequested(); }},
                  attached);
    commandThread_.onWindow([this] { progressLine->clear(); });
    // A stop may have come while the IDs were being read, so it is checked before the user is
    // asked anything.
    if (commandThread_.stopRequested()) {
        ctx_.trace.line(QStringLiteral("stopped before a logger was chosen, nothing changed"));
        return std::nullopt;
    }
    std::optional<LoggerCandidate> chosen;
    // The lambda writes to locals by reference and chosen is read right after, so this relies on
    // onWindow returning only when the lambda has run.
    commandThread_.onWindow([&] {
        if (closing_) {
            return;
        }
        chosen = loggerChoice_.ask(ctx_.dialogs, command, attached);
        if (!chosen) {
            progressLine->setText(noLoggerChosenText(command));
        }
    });
    // Empty both when the user chose none and when the window was closing.
    if (!chosen) {
        ctx_.trace.line(QStringLiteral("no logger chosen, nothing sent"));
        return std::nullopt;
    }
    ctx_.trace.line(QStringLiteral("logger chosen: %1").arg(chosen->path));
    // The scope object lives until the job has returned, so the limit to the chosen logger covers
    // the whole job.
    const SearchOnlyScope only(ctx_.link, *chosen);
    return job(commandEnv(command, chosen->path));
}

CommandEnv MainDlg::commandEnv(WindowCommand command, const QString& chosenLogger) {
    CommandThread& thread = commandThread_;
    return {.link = ctx_.link,
            .clock = ctx_.clock,
            .trace = ctx_.trace,
            .retryClockString =
                [this, &thread] {
                    // Starts as no, so a closing window ends the retries without opening a box.
                    bool retry = false;
                    thread.onWindow([&] { retry = !closing_ && askClockRetry(ctx_.dialogs); });
                    return retry;
                },
            .readProgress =
                [this, &thread, chosenLogger](const ReadEvent& event) {
                    thread.onWindow([&] {
                        // The ID is noted even while closing, as this touches no control, but only
                        // for a logger picked by the question.
                        if (event.kind == ReadEvent::Kind::DeviceId && !chosenLogger.isEmpty()) {
                            loggerChoice_.noteDeviceId(chosenLogger, event.text);
                        }
                        if (!closing_) {
                            showReadEvent(event);
                        }
                    });
                },
            .ended =
                [this, &thread, command, chosenLogger](const CommandOutcome& outcome) {
                    thread.onWindow([&] {
                        if (!closing_) {
                            showCommandEnding(command, outcome, chosenLogger);
                        }
                    });
                },
            .stopNow = [&thread] { return thread.stopRequested(); },
            .progress =
                [this, &thread, command](const CommandProgress& progress) {
                    thread.onWindow([&] {
                        if (!closing_) {
                            progressLine->setText(progressText(command, progress));
                        }
                    });
                }};
}

void MainDlg::showCommandEnding(WindowCommand command, const CommandOutcome& outcome,
                                const QString& chosenLogger) {
    progressLine->clear();
    if (!chosenLogger.isEmpty()) {
        // Named before the box, so that the window behind it says which logger it concerns.
        progressLine->setText(
            loggerEndingText(command, loggerChoice_.nameOf(chosenLogger), outcome));
        // The result is ignored because the progress line already tells the ending; below, the
        // line is filled only when showEnding returns false.
        showEnding(ctx_.dialogs, command, outcome);
        return;
    }
    if (!showEnding(ctx_.dialogs, command, outcome)) {
        progressLine->setText(quietEndingText(command, outcome));
    }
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
