#include "cli/argument_text.h"

// Qt takes the arguments from the command line as the system gives it, in UTF-16: there are
// no bytes it could not read.
QStringList argumentsNotText(int, const char* const*) {
    return {};
}
