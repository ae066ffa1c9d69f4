#pragma once

#include "link/hid_platform.h"
#include "seams/trace.h"

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// How the channel traces the replies to a command: Hidden for a command whose replies carry
// the PDF password, which the trace never shows.
enum class ReplyTracing { Shown, Hidden };

// The HID channel to one logger found by vendor and product ID: opens the first matching
// device, sends one command per output report (kHidReportSize bytes), and keeps the text of the
// latest input report as the last-reply text.
//
// Threads: every operation runs on the GUI thread except `read`, which the platform calls on
// its own thread. The last-reply text and the reports kept for takeReports are all the two
// share; they change whole under a lock, so `strResult` always returns the empty text or one
// complete reply.
class hidDevice {
  public:
    hidDevice(HidPlatform& platform, Trace& trace, std::uint16_t vid, std::uint16_t pid);
    // A channel dropped with its device still open closes the device.
    ~hidDevice();

    hidDevice(const hidDevice&) = delete;
    hidDevice& operator=(const hidDevice&) = delete;

    // Opens the first device, in the platform's order, that the platform lists with the IDs
    // and agrees to open; `alive` tells whether one was opened. A listed device the platform
    // refuses to open (HidPlatformError: no permission, gone, busy) is passed over, and its
    // path is kept in `refusedPath`.
    void start();
    // Ends the channel: not alive any more, the device (if one is held) closed, its input
    // handler ended and joined first.
    void stop();
    // Registers `read` as the device's input handler (nothing without a device).
    void setcallback();
    // The input handler: one input report, report ID first.
    void read(const QByteArray& report);
    // Empties the last-reply text and sends the command in one output report; the replies that
    // follow are traced as `replies` says. True when the
    // report went out; false when no device or no output report is held (nothing is sent, and
    // the command then finds no reply). Raises HidCommandError, before anything is sent, for a
    // command that cannot be framed, and LinkFailure when the platform refuses the report.
    bool write(const QString& strATCommand, ReplyTracing replies = ReplyTracing::Shown);

    // The last-reply text: the latest input report's text since the last `write`.
    QString strResult() const;
    // Every input report's text since the last call (or since `start`), oldest first, whatever
    // was written meanwhile: the exchange keeps account of which command each one answers.
    // Holds the latest kKeptReports only, so a device that keeps talking costs no memory.
    std::vector<QString> takeReports();
    static constexpr std::size_t kKeptReports = 64;
    bool alive() const { return alive_; }
    std::uint16_t vid() const { return vid_; }
    std::uint16_t pid() const { return pid_; }
    // The platform's text form of the opened device, or the empty text before `start` finds one.
    QString describe() const;
    // The platform's path of the device the last `start` opened (as its listing gave it), or
    // the empty text before one was opened.
    QString openedPath() const { return openedPath_; }
    // The path of the first listed device the last `start` could not open, or the empty text.
    QString refusedPath() const { return refusedPath_; }
    // The platform's words for why that device could not be opened.
    QString refusalReason() const { return refusalReason_; }

  private:
    void closeDevice();

    HidPlatform& platform_;
    Trace& trace_;
    bool alive_ = false;
    std::unique_ptr<HidPort> device_;
    bool report_ = false; // the device takes the output report
    QString openedPath_;
    QString refusedPath_;
    QString refusalReason_;
    std::uint16_t vid_;
    std::uint16_t pid_;

    // Held as a standard string so that no reference-counted text buffer is shared between
    // the two threads: every read hands out a copy of its own.
    mutable std::mutex replyMutex_;
    std::u16string strResult_;           // guarded by replyMutex_
    std::deque<std::u16string> reports_; // guarded by replyMutex_
    bool replyIsSecret_ = false; // guarded by replyMutex_: the last command's replies are Hidden
};
