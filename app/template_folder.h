#pragma once

#include <QString>

// Where the Save Template and Load Template dialogs open: the folder of `lastTemplate`, the
// template last saved or loaded in this run, while it exists; else the user's Documents folder;
// else the home folder. Never the working folder, which for a program started from a menu is
// often the program's own, and not the user's to write.
QString templateStartFolder(const QString& lastTemplate);
