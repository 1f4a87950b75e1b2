#pragma once

#include "util/KeyStore.h"

namespace util {

// Keys in files that only their owner may read or write (0600, in a 0700 folder) under the user's
// application-data folder: "Vellaro/chiavi/<archive id>.chiave".
class FileKeyStore : public KeyStore {
public:
    explicit FileKeyStore(QString folder);

    std::optional<QByteArray> load(const QString& archiveId, QString* error) override;
    bool save(const QString& archiveId, const QByteArray& key, QString* error) override;
    void remove(const QString& archiveId) override;

    // The folder of the user in use.
    static QString defaultFolder();

private:
    QString pathOf(const QString& archiveId) const;

    QString folder_;
};

}  // namespace util
