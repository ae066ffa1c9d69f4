#pragma once

#include <QtGlobal>
#include <chrono>
#include <cstddef>

// The waits, time-outs and sizes by which the tool talks to the logger over its two links,
// each named once: the link layer, the reply idioms, the command sequences and the simulator
// all take them from here.

// --- The search ---

// The search gives up after this many passes over the two HID pairs and the serial ports.
inline constexpr int kSearchPasses = 11;
// The passes of a search for a logger that was listed just before: about three seconds for
// a node that is not ready yet.
inline constexpr int kListedLoggerSearchPasses = 3;
// The pause after a HID device opened, before its first command.
inline constexpr std::chrono::milliseconds kPauseAfterHidOpen{1000};
// The pause after a pass that found no serial port at all.
inline constexpr std::chrono::milliseconds kPauseWithoutPorts{1000};
// The pause after a pass that found only ports that are not the logger's.
inline constexpr std::chrono::milliseconds kPauseAfterForeignPort{500};

// --- Both links ---

// How many replies a step takes before it gives up.
inline constexpr int kReplyAttempts = 3;

// --- HID ---

// One report as it travels: the report ID (always 0) and 61 bytes of text, zero-filled.
inline constexpr std::size_t kHidReportSize = 62;
// The HID reader thread: how long one read waits for an input report before it looks whether
// the device is being closed, and the most bytes one input report may bring (a report of the
// largest size hidapi hands out, 1024 bytes, and its report ID).
inline constexpr std::chrono::milliseconds kHidReaderPoll{50};
inline constexpr std::size_t kHidLargestInputReport = 1025;
// The longest command one output report carries (the report less its ID byte).
inline constexpr qsizetype kMaxHidCommandLength = kHidReportSize - 1;
// The pause between sending a command and the first look at the last-reply text.
inline constexpr std::chrono::milliseconds kHidLookAfterCommand{200};
// A read step: the wait after a look that found no answer, before the next look (the
// password step looks again at once).
inline constexpr std::chrono::milliseconds kHidReadRetryWait{500};
// A wait for "OK": the wait after each look that found no acknowledgement, the last included.
inline constexpr std::chrono::milliseconds kHidOkRetryWait{200};
// How long a command sent over HID owes its reply: as long as the longest step waits for one,
// a read step's three looks (0.2 s + 2 x 0.5 s). A reply that comes meanwhile is that
// command's, even when a later command has gone out.
inline constexpr std::chrono::milliseconds kHidReplyOwedFor =
    kHidLookAfterCommand + (kReplyAttempts - 1) * kHidReadRetryWait;

// --- Serial ---

// The port's read and write time-outs.
inline constexpr std::chrono::milliseconds kSerialReadTimeout{100};
inline constexpr std::chrono::milliseconds kSerialWriteTimeout{100};
// How many read time-outs one read of a line lasts at most, however the bytes keep coming. A
// reply that starts within the read time-out and comes in one burst ends well before that.
inline constexpr int kSerialReadTimeoutsPerRead = 2;
// The longest one read of a line lasts on a port opened with kSerialReadTimeout (0.2 s).
inline constexpr std::chrono::milliseconds kLongestSerialRead =
    kSerialReadTimeoutsPerRead * kSerialReadTimeout;
// The most bytes one read of a line gives.
inline constexpr qsizetype kMaxSerialLineBytes = 4096;
// How often a write or read that waits on a port asks whether its command is to stop.
inline constexpr std::chrono::milliseconds kSerialStopLook{20};
// How long a port waits for the system to give up a write or read it cancelled; a call the
// system does not give up within it leaves the port closed.
inline constexpr std::chrono::milliseconds kSerialCancelWait{1000};
// The pause between sending a write command whose reply is only traced and reading its line.
inline constexpr std::chrono::milliseconds kSerialTracedReplyWait{100};
// How long a wait for "OK" may last: as long as the HID wait for the same step, from the
// command to its last look (0.2 s + 3 x 0.2 s).
inline constexpr std::chrono::milliseconds kSerialOkTimeLimit =
    kHidLookAfterCommand + kReplyAttempts * kHidOkRetryWait;
// How long a command sent over serial owes its reply: as long as the longest serial step, a
// wait for "OK", may last.
inline constexpr std::chrono::milliseconds kSerialReplyOwedFor = kSerialOkTimeLimit;

// --- Maintenance ---

// Regenerating the PDF report over serial: the empty reads allowed, and the wait after each
// one that leaves a try.
inline constexpr int kRegenerateTries = 3;
inline constexpr std::chrono::milliseconds kRegenerateRetryWait{200};
// Restoring over HID: the first look after the command, then up to five looks 1 s apart.
inline constexpr std::chrono::milliseconds kRestoreFirstLook{500};
inline constexpr std::chrono::milliseconds kRestorePollWait{1000};
inline constexpr int kRestorePolls = 5;
