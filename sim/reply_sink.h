#pragma once

#include <QByteArray>

// The logger's end of one open simulated link: where its replies go.
class ReplySink {
  public:
    virtual ~ReplySink() = default;

    // One reply as the logger sends it (no line end, no report framing).
    virtual void deliver(const QByteArray& reply) = 0;
    // The logger has been unplugged: the link is dead from now on.
    virtual void vanish() = 0;
};
