/*
 * Runs an examination, real or simulated, and passes its report to one shared printer, which also
 * derives the exit code from it. The shorter runDoctor only adds the system's own probe.
 */
#include "cli/doctor/doctor.h"

#include "cli/doctor/doctor_examination.h"
#include "cli/doctor/doctor_output.h"
#include "cli/doctor/simulated_examination.h"

namespace {

int printed(const DoctorReport& report, QTextStream& out, bool json) {
    if (json) {
        writeDoctorJson(report, out);
    } else {
        writeDoctorText(report, out);
    }
    // Flushed here so that the report has left the stream's buffer before the caller acts on the
    // exit code.
    out.flush();
    return doctorExitCode(report);
}

} // namespace

int runDoctor(const DoctorEnv& env, QTextStream& out, bool json) {
    const SystemAccessProbe probe;
    return runDoctor(env, probe, out, json);
}

int runDoctor(const DoctorEnv& env, const DeviceAccessProbe& probe, QTextStream& out, bool json) {
    return printed(examineLoggers(env, probe), out, json);
}

int runSimulatedDoctor(HidPlatform& hid, SerialPlatform& serial, QTextStream& out, bool json) {
    return printed(examineSimulatedLoggers(hid, serial), out, json);
}
