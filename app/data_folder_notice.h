#pragma once

#include "files/data_folder_move.h"

#include <vector>

class Dialogs;

// What the window says at its start of the files it moved from earlier data folders of the
// tool into the current one: a box for each folder with something to say
// (DataFolderMove::saysAnything), an information box when every file moved, an error box when
// one could not be moved; nothing when none has anything to say.
void sayDataFolderMoves(Dialogs& dialogs, const std::vector<DataFolderMove>& moves);

// The boxes' title.
QString dataFolderNoticeTitle();
