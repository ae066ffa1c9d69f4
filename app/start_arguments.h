#pragma once

#include <QString>
#include <QStringList>

// The template file the window was started with ("kelvane-config-tool FILE", as a desktop or a
// file manager starts it for an opened ".ftpl" file), from the program's `arguments` (the
// program's name first): the first argument that is not an option, or every one after "--";
// the empty text when there is none. Options the window does not know are passed over.
QString templateArgument(const QStringList& arguments);
