#include "audit/audit_policy.h"

#include <QDir>
#include <shlobj.h>
#include <windows.h>

// %ProgramData%\Kelvane\policy.ini, which administrators alone may write. The folder is asked of
// the shell, not taken from the environment's ProgramData, which every user can set.
QString machinePolicyFile() {
    PWSTR folder = nullptr;
    if (FAILED(SHGetKnownFolderPath(FOLDERID_ProgramData, KF_FLAG_DEFAULT, nullptr, &folder))) {
        CoTaskMemFree(folder);
        return QStringLiteral("C:/ProgramData/Kelvane/policy.ini");
    }
    const QString programData = QDir::fromNativeSeparators(QString::fromWCharArray(folder));
    CoTaskMemFree(folder);
    return programData + QStringLiteral("/Kelvane/policy.ini");
}
