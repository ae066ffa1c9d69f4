/*
 * Gives callers the current data folder alone, without the earlier ones.
 */
#include "seams/data_folders.h"

QString userDataFolder() {
    return DataFolders::ofThisUser().current;
}
