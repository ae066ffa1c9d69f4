#pragma once

#include <QByteArray>
// clang-format off
#include <windows.h>
#include <wincrypt.h>
// clang-format on

// A DATA_BLOB that the system allocated (DPAPI's output), wiped and freed when it goes.
class SystemBlob {
  public:
    SystemBlob() = default;
    ~SystemBlob() {
        if (blob.pbData != nullptr) {
            SecureZeroMemory(blob.pbData, blob.cbData);
            LocalFree(blob.pbData);
        }
    }
    SystemBlob(const SystemBlob&) = delete;
    SystemBlob& operator=(const SystemBlob&) = delete;

    QByteArray bytes() const {
        return QByteArray(reinterpret_cast<const char*>(blob.pbData),
                          static_cast<qsizetype>(blob.cbData));
    }

    DATA_BLOB blob{};
};
