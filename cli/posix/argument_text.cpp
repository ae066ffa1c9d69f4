#include "cli/argument_text.h"

#include "protocol/serial_decoding.h"

#include <QByteArray>
#include <QString>

QStringList argumentsNotText(int argc, const char* const* argv) {
    QStringList notText;
    for (int index = 1; index < argc; ++index) {
        const QByteArray given(argv[index]);
        // Text in the system's encoding comes back as the same bytes.
        if (QString::fromLocal8Bit(given).toLocal8Bit() != given) {
            notText.append(rawLineForTrace(given));
        }
    }
    return notText;
}
