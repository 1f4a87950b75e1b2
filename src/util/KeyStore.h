#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace util {

// Where this computer keeps the keys of its archives, outside the data root and protected by the
// system: on Windows the machine's data protection (DPAPI, every user of the computer may read it),
// elsewhere a file only its owner may read in the user's application-data folder. Each key is
// kept under the identifier of its archive.
class KeyStore {
public:
    virtual ~KeyStore() = default;
    // The key, or nothing when this computer does not hold it (error then says why, when something
    // other than its absence stopped the reading).
    virtual std::optional<QByteArray> load(const QString& archiveId, QString* error) = 0;
    // False, with the reason in Italian, when the key could not be kept.
    virtual bool save(const QString& archiveId, const QByteArray& key, QString* error) = 0;
    virtual void remove(const QString& archiveId) = 0;

    // The store of this computer.
    static KeyStore& ofThisComputer();
    // Whether the identifier can name a file (letters, digits, hyphens): an envelope's identifier
    // is read from the data root and must not lead elsewhere.
    static bool isPlainId(const QString& archiveId);
};

}  // namespace util
