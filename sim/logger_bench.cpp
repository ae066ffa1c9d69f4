/*
 * Puts simulated loggers behind the simulated HID and serial platforms: newLogger creates one on
 * the bench's clock and keeps it in loggers_, and the plug methods hand that shared pointer to a
 * platform, so the returned reference stays valid while the bench lives.
 */
#include "sim/logger_bench.h"

SimulatedLogger& LoggerBench::plugHid(HidIdPair ids, LoggerState state,
                                      SimulatedHidOptions options) {
    SimulatedLogger& logger = newLogger(std::move(state));
    // newLogger has just appended this logger, so back() is its shared pointer.
    hid_.attach(loggers_.back(), ids, options);
    return logger;
}

SimulatedLogger& LoggerBench::plugSerial(const QString& name, const QString& description,
                                         LoggerState state, SimulatedPortOptions options) {
    SimulatedLogger& logger = newLogger(std::move(state));
    serial_.addPort(name, description, loggers_.back(), options);
    return logger;
}

void LoggerBench::addPort(const QString& name, const QString& description,
                          SimulatedPortOptions options) {
    serial_.addPort(name, description, options);
}

SimulatedLogger& LoggerBench::newLogger(LoggerState state) {
    loggers_.push_back(std::make_shared<SimulatedLogger>(clock_, std::move(state)));
    return *loggers_.back();
}
