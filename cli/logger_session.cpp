#include "cli/logger_session.h"

#include "backend/device_backend.h"

namespace {

QString onlyIf(bool chosen, const QString& path) {
    return chosen ? path : QString();
}

} // namespace

LoggerSession::LoggerSession(DeviceBackend& backend, const LoggerCandidate& candidate, Trace& trace)
    : candidate_(candidate),
      hid_(backend.hid(), onlyIf(candidate.link == LinkKind::Hid, candidate.path)),
      serial_(backend.serial(), onlyIf(candidate.link == LinkKind::Serial, candidate.path)),
      clock_(backend.clock()), trace_(trace), link_(hid_, serial_, clock_, trace_, kLastPass) {}
