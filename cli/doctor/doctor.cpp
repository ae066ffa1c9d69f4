#include "cli/doctor/doctor.h"

#include "cli/doctor/doctor_examination.h"
#include "cli/doctor/doctor_output.h"

int runDoctor(const DoctorEnv& env, QTextStream& out, bool json) {
    const SystemAccessProbe probe;
    return runDoctor(env, probe, out, json);
}

int runDoctor(const DoctorEnv& env, const DeviceAccessProbe& probe, QTextStream& out, bool json) {
    const DoctorReport report = examineLoggers(env, probe);
    if (json) {
        writeDoctorJson(report, out);
    } else {
        writeDoctorText(report, out);
    }
    out.flush();
    return doctorExitCode(report);
}
