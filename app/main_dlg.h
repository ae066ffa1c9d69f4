#pragma once

#include "app/app_context.h"
#include "app/busy_aware_dialogs.h"
#include "app/busy_cursor.h"
#include "app/command_endings.h"
#include "app/command_lock.h"
#include "app/command_thread.h"
#include "app/control_variable.h"
#include "app/logger_choice.h"
#include "app/window_change.h"
#include "commands/command_env.h"
#include "link/link_kind.h"

#include <QCoreApplication>
#include <QPoint>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringView>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QObject;
class QPushButton;
class QRadioButton;
class QTimer;
struct AlarmRuleControls;
struct FieldRow;

// The only window: the settings form at fixed pixel positions, its handlers and the
// start-up of the form. Controls are owned by `rootDlg`; the private members below only name
// them, and everyone else reaches a control by its name (`control`). A click handler that runs
// a logger command starts it and returns; what follows the command runs at its end signal.
class MainDlg {
    Q_DECLARE_TR_FUNCTIONS(MainDlg)

  public:
    explicit MainDlg(AppContext context);
    ~MainDlg();
    MainDlg(const MainDlg&) = delete;
    MainDlg& operator=(const MainDlg&) = delete;

    // Centres the window, starts the form and runs the event loop until the window closes and
    // no command runs any more (a close during a command stops it at its next step). With
    // `templateAtStart`, the form then shows that template, as Load Template would after its
    // dialog.
    void show(const QString& templateAtStart = {});

    // show, without the event loop: centre on a screen of `screenSize` and start the form.
    void present(QSize screenSize);

    std::optional<int> getimezoneIdex(const QString& tzstring);
    void changeRuleEnableh1();
    void changeRuleEnablel1();
    void changeStartMode();
    void changeTemperatureStyle();
    void loadTemplate();
    // Load Template without its dialog, for the template the program was started with: once
    // the start-up form reload has run, the file at `path` (with the ".ftpl" suffix rule) is
    // loaded, its box or the template error box shown.
    void loadTemplateAtStart(const QString& path);
    bool checkInputData();
    void saveTemplate();
    void regeneratePDF();
    void resetDevice();
    void restoreDevice();
    // The maintenance command `id`, as its row says, without a question.
    void runMaintenance(Maintenance id);
    void readDeviceSetting();
    void saveDeviceSetting();

    // Form loading. reloadData shows every field of the record. A value a control cannot show
    // stops it there and leaves the controls after it as they were: it gives the failure text
    // naming that control and value, and nothing when every value was shown. The template load
    // puts the record back; after a read or a write, and at start-up, the failure is written
    // to standard error.
    std::optional<QString> reloadData();
    // reloadData, and its failure, if any, written to standard error: the form reload of the
    // start-up and of a read or write that is done.
    void reloadReportingFailure();
    void initData();
    void preload();
    void startUpdateTimeThread();
    // One update of the computer-time field; the clock task runs it just after each whole
    // second of the clock.
    void updateComputerTime();

    // The window's fixed size in pixels.
    static constexpr QSize windowSize{900, 500};

    // Top-left corner of the window centred on a screen of `screenSize`.
    static QPoint centredTopLeft(QSize screenSize);

    std::unique_ptr<QWidget> rootDlg;

    // The file of the last template saved or loaded.
    QString curtemplatefilename;

    // The control whose object name is `objectName` (each control is named after its member),
    // as a `Control`. A name that no such control has raises std::logic_error.
    template <class Control> Control& control(QStringView objectName) const;
    // The control variable named `name` ("temperatureStyle", "chbth1", …); an unknown name
    // raises std::logic_error.
    ControlVariable& controlVariable(QStringView name);
    const ControlVariable& controlVariable(QStringView name) const;

    // The thread the logger commands run on: its end signal, and for tests that act while one
    // runs.
    CommandThread& commandThread() { return commandThread_; }

  private:
    friend struct AlarmRuleControls; // its table names the rules' controls

    // Control variables.
    ControlVariable temperatureStyle;
    ControlVariable chbtKeyStopEnable;
    ControlVariable startMode;
    ControlVariable chbth2;
    ControlVariable chbth1;
    ControlVariable chbtl1;
    ControlVariable chbtl2;

    // Controls in creation order.
    QLabel* imgLable = nullptr;
    QRadioButton* R1 = nullptr;
    QRadioButton* R2 = nullptr;
    QLineEdit* deviceIdEntry = nullptr;
    QLineEdit* recIntervalEntry = nullptr;
    QLineEdit* startDelayEntry = nullptr;
    QLineEdit* deviceTimeEntry = nullptr;
    QLineEdit* computerTimeEntry = nullptr;
    QComboBox* timezoneDrop = nullptr;
    QCheckBox* StopEnableCheckbutton = nullptr;
    QRadioButton* startManualMode = nullptr;
    QRadioButton* startTimedMode = nullptr;
    QLineEdit* startTimeEntry = nullptr;
    QLineEdit* pdfCompanyEntry = nullptr;
    QLineEdit* pdfURLEntry = nullptr;
    QLineEdit* pdfTitleEntry = nullptr;
    QLineEdit* pdfTitleColorEntry = nullptr;
    QLineEdit* pdfShipmentIDEntry = nullptr;
    QComboBox* languageDrop = nullptr;
    QComboBox* timeFormateDrop = nullptr;
    QLineEdit* pdfPasswordEntry = nullptr;
    QGroupBox* parameterLF = nullptr;
    QCheckBox* h2button = nullptr;
    QLineEdit* h2Entry = nullptr;
    QComboBox* h2Drop = nullptr;
    QComboBox* h2HourDrop = nullptr;
    QComboBox* h2MinuteDrop = nullptr;
    QComboBox* h2SecondDrop = nullptr;
    QLineEdit* h1Entry = nullptr;
    QLineEdit* h1HumiEntry = nullptr;
    QComboBox* h1Drop = nullptr;
    QComboBox* h1HourDrop = nullptr;
    QComboBox* h1MinuteDrop = nullptr;
    QComboBox* h1SecondDrop = nullptr;
    QLineEdit* l1Entry = nullptr;
    QLineEdit* l1HumiEntry = nullptr;
    QComboBox* l1Drop = nullptr;
    QComboBox* l1HourDrop = nullptr;
    QComboBox* l1MinuteDrop = nullptr;
    QComboBox* l1SecondDrop = nullptr;
    QCheckBox* l2button = nullptr;
    QLineEdit* l2Entry = nullptr;
    QComboBox* l2Drop = nullptr;
    QComboBox* l2HourDrop = nullptr;
    QComboBox* l2MinuteDrop = nullptr;
    QComboBox* l2SecondDrop = nullptr;
    QPushButton* buttonLoadTemplate = nullptr;
    QPushButton* buttonSaveTemplate = nullptr;
    QPushButton* buttonRegeneratePDF = nullptr;
    QPushButton* buttonReadDevice = nullptr;
    QPushButton* buttonSaveDevice = nullptr;
    QPushButton* buttonrestoreDevice = nullptr;
    QPushButton* buttonresetDevice = nullptr;

    // Below the form, outside the placed controls: what a running logger command is doing,
    // and how one ended where the window has no box for its ending.
    QLabel* progressLine = nullptr;

    // Load Template from `path`, its file already chosen.
    void loadTemplateFrom(const QString& path);
    void buildWindow();
    void buildSettingsRows();
    void buildUnplacedSettings();
    void buildPasswordRow();
    void buildAlarmFrame();
    void buildAlarmRule(QWidget* frame, const AlarmRuleControls& controls);
    void showRecord();
    void showField(const FieldRow& row);
    void showStartMode(ControlVariable& variable, const FieldValue& mode);
    void showValueError();
    void buildButtons();
    // Tab order and the two buttons' mnemonics.
    void buildKeyboardAccess();
    // Accessible names and descriptions of the placed controls.
    void describeControls();
    // The context menu and shortcuts for the commands without a placed button.
    void buildCommandMenu();
    // Asks before a command that a misplaced click must not run; true when the user agrees.
    bool confirmCommand(const QString& question);
    // The About box: the tool's name, version, licence, home page and where to report a fault.
    void showAbout();
    void buildProgressLine();
    // Closing the window while a command runs stops the command at its next step.
    void watchClose();

    using WindowJob = std::function<CommandOutcome(const CommandEnv&)>;

    // The audit trail. The reason for a change, where the settings file asks for one: none when
    // the user gives none or cancels (nothing is then sent), empty where none is asked.
    std::optional<QString> askChangeReason();
    // What the record of a change `action` says before it runs: the device ID and settings of
    // the last read, the settings to send.
    WindowChangeFacts changeFacts(const QString& action, const QString& reason) const;
    // `job` with its change recorded: the record made on the command thread, begun before the
    // first command that changes the logger and ended after the last.
    WindowJob recordedJob(WindowChangeFacts facts, WindowJob job);
    // A maintenance command whose question was declined: recorded, nothing sent.
    void recordDeclined(const MaintenanceCommand& command);
    // At start: a settings file that could not be read, in a box that names it and says that
    // no change is sent until it is put right.
    void sayUnreadableSettings();
    // At start: the records an earlier process left begun are ended as "ended unknown".
    void endAbandonedRecords();
#ifdef KELVANE_AUDIT_TRAIL
    // The audit trail's dialog over the window, not modal: opened on the first call, raised on
    // the next ones while it is open.
    void showAuditTrail();
    QPointer<QDialog> auditTrailDialog_;
#endif
    // After a read that is done: what it found, for the record of the next change.
    void keepReading(const CommandOutcome& outcome);
    std::optional<LoggerReading> lastReading_;
    // What the window does once a command has ended with an outcome, the window still open.
    using AfterCommand = std::function<void(const CommandOutcome&)>;
    // Starts `job`, the window's logger command `command`, on the command thread and returns:
    // the window stays busy and locked (CommandLock), showing its progress, until the command's
    // end, which then runs `then` with its outcome (not when no logger was chosen, the command
    // failed or the window was closed meanwhile). False when nothing started: another command
    // runs, or the window was closed.
    bool runCommand(WindowCommand command, const WindowJob& job, AfterCommand then = {});
    // The window's thread, at a command's end: the window unlocked, a failure written to
    // standard error, then `then` of the command, or the program's end after a close.
    void endCommand(const CommandEnd& end);
    // Ends the program, when show started it, once the window is closed and no command runs.
    void endProgramIfClosed();
    // On the command thread: `job` over the logger it is for. With several attached, the one
    // the user chooses (none chosen: nothing runs, and the progress line says so); with one or
    // none, the search as ever.
    std::optional<CommandOutcome> runOnLogger(WindowCommand command, const WindowJob& job);
    // What the logger command `command` of the window works with: the window's link, clock and
    // trace, its answer to the clock question, its fields for what a read shows at once, and
    // its boxes for how the command ended; `chosenLogger`, the path of the logger chosen among
    // several, or empty.
    // Its callbacks run on the window's thread, whichever thread calls them.
    CommandEnv commandEnv(WindowCommand command, const QString& chosenLogger = {});
    void showReadEvent(const ReadEvent& event);
    // The command's ending: its box, or the progress line where it has none; over a logger
    // chosen among several, the progress line names it in any case.
    void showCommandEnding(WindowCommand command, const CommandOutcome& outcome,
                           const QString& chosenLogger);

    BusyCursor busyCursor_;          // the wait cursor while a command runs
    BusyAwareDialogs windowDialogs_; // the context's boxes, with the normal pointer
    AppContext ctx_;                 // as given, its boxes shown through windowDialogs_
    QWidget* frameInner_ = nullptr;  // the frame's inner area, below its title
    std::unique_ptr<QTimer> clockTimer_;
    LoggerChoice loggerChoice_; // on the window's thread
    std::unique_ptr<QObject> closeWatch_;
    bool closing_ = false; // the window was closed while a command ran
    // While a command runs: the busy pointer, the window's lock and what to do at its end.
    struct RunningCommand {
        RunningCommand(BusyCursor& cursor, QWidget& window, AfterCommand afterwards)
            : busy(cursor), lock(window), then(std::move(afterwards)) {}
        BusyCursor::Scope busy;
        CommandLock lock;
        AfterCommand then;
    };
    std::optional<RunningCommand> runningCommand_;
    // Set by show: the program ends once the window is closed and no command runs.
    bool endsProgram_ = false;
    // Last, so that it goes first: a command still running is stopped and its thread joined
    // while everything it works with is still there.
    CommandThread commandThread_;
};

template <class Control> Control& MainDlg::control(QStringView objectName) const {
    auto* found = rootDlg->findChild<Control*>(objectName.toString());
    if (found == nullptr) {
        throw std::logic_error("the window has no control named \"" +
                               objectName.toString().toStdString() + "\" of that type");
    }
    return *found;
}
