/*
 * Fills the bench with numbered HID loggers and schedules late arrivals on its virtual clock,
 * which clock_ holds to real time.
 */
#include "sim/paced_simulation.h"

PacedSimulation::PacedSimulation(int count,
                                 std::optional<std::chrono::milliseconds> arrivalInterval)
    : clock_(bench_.clock()) {
    for (int n = 1; n <= count; ++n) {
        LoggerState state;
        state.deviceId = simulatedDeviceId(n);
        SimulatedLogger& logger = bench_.plugHid(kFirstHidPair, state);
        if (arrivalInterval && n > 1) {
            // Attached first and then unplugged, so that only the scheduled event makes it
            // present; with an interval of 500 ms, logger 3 arrives at 1000 ms.
            logger.unplug();
            bench_.clock().schedule((n - 1) * *arrivalInterval, [&logger] { logger.plug(); });
        }
    }
}

QString simulatedDeviceId(int n) {
    return QStringLiteral("SIM%1").arg(n, 4, 10, QLatin1Char('0'));
}

std::optional<int> simulatedLoggerCount(const QString& value) {
    bool isNumber = false;
    const int count = value.trimmed().toInt(&isNumber);
    if (!isNumber || count < 1 || count > PacedSimulation::kMaxLoggers) {
        return std::nullopt;
    }
    return count;
}
