/*
 * Creates loggers on the desk's one virtual clock and hands them to the HID or serial platform.
 * The desk keeps a shared pointer to each and removes none, so the returned references stay valid
 * as long as the desk lives.
 */
#include "sim/simulator_desk.h"

SimulatedLogger& SimulatorDesk::plugHid(HidIdPair ids, LoggerState state,
                                        SimulatedHidOptions options) {
    SimulatedLogger& logger = newLogger(std::move(state));
    // newLogger() has just appended the logger, so back() is its shared pointer.
    hid_.attach(loggers_.back(), ids, options);
    return logger;
}

SimulatedLogger& SimulatorDesk::plugSerial(const QString& name, const QString& description,
                                           LoggerState state, SimulatedPortOptions options) {
    SimulatedLogger& logger = newLogger(std::move(state));
    serial_.addPort(name, description, loggers_.back(), options);
    return logger;
}

void SimulatorDesk::addPort(const QString& name, const QString& description,
                            SimulatedPortOptions options) {
    serial_.addPort(name, description, options);
}

SimulatedLogger& SimulatorDesk::newLogger(LoggerState state) {
    loggers_.push_back(std::make_shared<SimulatedLogger>(clock_, std::move(state)));
    return *loggers_.back();
}
