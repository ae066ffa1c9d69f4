#pragma once

#include <QStringList>

// The arguments of the command line that are no text in the system's encoding, each shown
// with its bytes written out as the serial trace shows bytes ("\xe9t\xe9.ftpl"). Qt reads such
// an argument with U+FFFD in place of every byte it cannot decode, so that two different file
// names would name the same file: the tool refuses them instead. Windows gives every argument
// as text.
QStringList argumentsNotText(int argc, const char* const* argv);
