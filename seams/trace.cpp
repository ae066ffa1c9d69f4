#include "seams/trace.h"

#include <cstdio>

namespace {
void writeToStandardOutput(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}
} // namespace

Trace::Trace() : sink_(writeToStandardOutput) {}

Trace::Trace(Sink sink) : sink_(std::move(sink)) {}

void Trace::line(const QString& text) {
    std::lock_guard lock(mutex_);
    sink_(text);
}
