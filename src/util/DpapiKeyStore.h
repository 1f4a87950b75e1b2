#pragma once

#include <QtGlobal>

#ifdef Q_OS_WIN

#include "util/KeyStore.h"

namespace util {

// Keys protected by Windows for this computer (CryptProtectData, machine scope): any user of the
// computer may read them, nobody on another computer. The protected blobs are files in the
// machine-wide application-data folder, "Vellaro/chiavi/<archive id>.dpapi", outside the data root.
class DpapiKeyStore : public KeyStore {
public:
    std::optional<QByteArray> load(const QString& archiveId, QString* error) override;
    bool save(const QString& archiveId, const QByteArray& key, QString* error) override;
    void remove(const QString& archiveId) override;
};

}  // namespace util

#endif
