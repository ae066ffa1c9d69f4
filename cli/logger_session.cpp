/*
 * Binds a connection manager to one logger; link_ is initialised last because it uses clock_ and
 * trace_.
 */
#include "cli/logger_session.h"

#include "backend/device_backend.h"

LoggerSession::LoggerSession(DeviceBackend& backend, const LoggerCandidate& candidate, Trace& trace)
    : candidate_(candidate), clock_(backend.clock()), trace_(trace),
      link_(backend.hid(), backend.serial(), clock_, trace_, kLastPass) {
    link_.searchOnly(candidate_);
}
