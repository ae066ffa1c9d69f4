#include "protocol/at_commands.h"

namespace {

const QString commandPrefix = QStringLiteral("AT+");

} // namespace

QString commandBody(Command command) {
    switch (command) {
    case Command::CustomDataBegin:
        return QStringLiteral("G_CUS_DATA_BEG:");
    case Command::GetSn:
        return QStringLiteral("GETSN:");
    case Command::GetUnit:
        return QStringLiteral("GETMULTID:UNIT:");
    case Command::GetTempPeriod:
        return QStringLiteral("GETTEMPPERIOD:");
    case Command::GetStartDelay:
        return QStringLiteral("GETDSTARTTIME:");
    case Command::GetTime:
        return QStringLiteral("GETTIME:");
    case Command::GetHighTemp:
        return QStringLiteral("GETHIGHTEMP:");
    case Command::GetLowTemp:
        return QStringLiteral("GETLOWTEMP:");
    case Command::GetHighHumi:
        return QStringLiteral("GETHIGHHUMI:");
    case Command::GetLowHumi:
        return QStringLiteral("GETLOWHUMI:");
    case Command::KeyStopEnableGet:
        return QStringLiteral("KEYSTOPENABLEGET:");
    case Command::GetBootMode:
        return QStringLiteral("GETMULTID:BootMode:");
    case Command::GetBootTime:
        return QStringLiteral("GETMULTID:BootTime:");
    case Command::GetPdfPassword:
        return QStringLiteral("GETPDFPWD:");
    case Command::GetMode:
        return QStringLiteral("GETMODE:");
    case Command::SetUnit:
        return QStringLiteral("SETMULTID:UNIT:");
    case Command::SetTempPeriod:
        return QStringLiteral("SETTEMPPERIOD:");
    case Command::SetStartDelay:
        return QStringLiteral("SETDSTARTTIME:");
    case Command::SetTime:
        return QStringLiteral("SETTIME:");
    case Command::SetHighTemp:
        return QStringLiteral("SETHIGHTEMP:");
    case Command::SetLowTemp:
        return QStringLiteral("SETLOWTEMP:");
    case Command::SetHighHumi:
        return QStringLiteral("SETHIGHHUMI:");
    case Command::SetLowHumi:
        return QStringLiteral("SETLOWHUMI:");
    case Command::KeyStopEnableSet:
        return QStringLiteral("KEYSTOPENABLESET:");
    case Command::SetBootMode:
        return QStringLiteral("SETMULTID:BootMode:");
    case Command::SetBootTime:
        return QStringLiteral("SETMULTID:BootTime:");
    case Command::SetPdfPassword:
        return QStringLiteral("SETPDFPWD:");
    case Command::DevReset:
        return QStringLiteral("DEVRESET:");
    case Command::RegenPdf:
        return QStringLiteral("REGENPDF:");
    case Command::SetMode2:
        return QStringLiteral("SETMODE:2");
    case Command::DevRestore:
        return QStringLiteral("DEVRESTORE:");
    }
    return {};
}

QString commandName(Command command) {
    const QString body = commandBody(command);
    return body.left(body.lastIndexOf(QLatin1Char(':')) + 1);
}

QString commandText(Command command) {
    return commandPrefix + commandBody(command);
}

QString commandText(Command command, const QString& argument) {
    return commandText(command) + argument;
}

QString argumentText(const FieldValue& value) {
    return value.toText();
}

std::optional<QString> secondsArgument(const FieldValue& minutes) {
    const std::optional<long long> whole = minutes.toWholeNumber();
    if (!whole) {
        return std::nullopt;
    }
    return QString::number(*whole * 60);
}

std::optional<QString> recordCommandText(Command command, const SETTINGDATA& record) {
    const auto withValue = [command](const FieldValue& value) {
        return std::optional<QString>(commandText(command, argumentText(value)));
    };
    const auto withSeconds = [command](const FieldValue& minutes) -> std::optional<QString> {
        const std::optional<QString> seconds = secondsArgument(minutes);
        if (!seconds) {
            return std::nullopt;
        }
        return commandText(command, *seconds);
    };

    switch (command) {
    case Command::SetUnit:
        return withValue(record.tempStyle);
    case Command::SetTempPeriod:
        return withSeconds(record.recordInterval);
    case Command::SetStartDelay:
        return withSeconds(record.startDelay);
    case Command::SetHighTemp:
        return withValue(record.h1temp);
    case Command::SetLowTemp:
        return withValue(record.l1temp);
    case Command::SetHighHumi:
        return withValue(record.h1humi);
    case Command::SetLowHumi:
        return withValue(record.l1humi);
    case Command::KeyStopEnableSet:
        return withValue(record.setKeyStopEnable);
    case Command::SetBootMode:
        return withValue(record.startMode);
    case Command::SetPdfPassword:
        return withValue(record.pdfPassword);
    default:
        return std::nullopt;
    }
}
