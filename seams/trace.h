#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <mutex>

// The trace: one line per event on standard output. Tests give it a sink of their own to
// capture the lines. Safe to call from any thread.
//
// The PDF password never reaches the sink, whoever writes the line and whenever: every
// registered secret is replaced by "[hidden]" wherever it stands in a line and in any letter
// case (a logger may echo a password in capitals), and the text that follows "PDFPWD:" (in any
// letter case) up to the next ";", line end or escaped line end is replaced too, so a password
// the logger sends before anyone knows its value is hidden all the same. A value found after
// "PDFPWD:" in a traced line becomes a secret itself, so a later bare echo of it is hidden as
// well.
//
// No control character reaches the sink either: a logger's text (a device ID that holds ESC or
// BEL) could otherwise retitle or drive the terminal. Each is written out as printableText
// does, backslashes kept (Backslashes::Kept).
class Trace {
  public:
    using Sink = std::function<void(const QString&)>;

    Trace(); // writes to standard output
    explicit Trace(Sink sink);

    void line(const QString& text);

    // A value to hide in every later line (the empty text is ignored). Secrets stay until
    // cleared: a logger may repeat a password long after it was sent or read.
    void addSecret(const QString& secret);
    void clearSecrets();
    // A text after which a line may carry a secret ("PDFPWD:"); kept for the trace's life.
    void hideValuesAfter(const QString& marker);

    // `text` with its secrets hidden as they would be now (without learning from it), before
    // its control characters are written out.
    QString masked(const QString& text) const;

  private:
    QString maskedLocked(const QString& text) const;
    void addSecretLocked(const QString& secret);

    mutable std::mutex mutex_;
    Sink sink_;
    QStringList secrets_; // guarded by mutex_
    QStringList markers_; // guarded by mutex_
};
