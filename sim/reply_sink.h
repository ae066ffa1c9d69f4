#pragma once

#include <QByteArray>

// The logger's end of one open simulated link: where its replies go.
class ReplySink {
  public:
    virtual ~ReplySink() = default;

    // One reply as the logger sends it (no line end, no report framing); a serial link adds
    // the logger's line end.
    virtual void deliver(const QByteArray& reply) = 0;
    // Bytes exactly as given: a serial link adds no line end (HID: the same as `deliver`).
    virtual void deliverBytes(const QByteArray& bytes) { deliver(bytes); }
    // Whether the link can still carry bytes (not closed, not gone).
    virtual bool alive() const = 0;
    // The logger has been unplugged: the link is dead from now on.
    virtual void vanish() = 0;
};
