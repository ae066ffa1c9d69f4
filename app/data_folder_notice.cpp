/*
 * Walks the folder moves in the order given and shows a box for each that has something to report,
 * chosen by whether files stayed behind.
 */
#include "app/data_folder_notice.h"

#include "seams/dialogs.h"

#include <QCoreApplication>

namespace {

// The translation context of the title.
struct DataFolderNotice {
    Q_DECLARE_TR_FUNCTIONS(DataFolderNotice)
};

} // namespace

QString dataFolderNoticeTitle() {
    return DataFolderNotice::tr("Your files");
}

void sayDataFolderMoves(Dialogs& dialogs, const std::vector<DataFolderMove>& moves) {
    for (const DataFolderMove& move : moves) {
        // Skipping these keeps a start with nothing to report free of boxes.
        if (!move.saysAnything()) {
            continue;
        }
        if (move.stayed.isEmpty()) {
            dialogs.showInfo(dataFolderNoticeTitle(), dataFolderMoveText(move));
        } else {
            dialogs.showError(dataFolderNoticeTitle(), dataFolderMoveText(move));
        }
    }
}
