#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace store {

// The archive key wrapped for the people who may open the archive, kept beside the data (the data
// root's "chiave-archivio.json") and carried by every backup: once under the user's password (only
// when the user set one) and once under the recovery key printed on the recovery sheet. Each wrap
// is AES-256-GCM under a key derived from the secret with PBKDF2-HMAC-SHA256 and a random salt;
// the tag also seals the archive's identifier and the kind of secret, so that a wrap cannot be
// moved to another envelope. Nothing in the file opens the archive without one of the secrets.
class KeyEnvelope {
public:
    enum class Secret { Password, RecoveryKey };

    static const QString kFileName;     // "chiave-archivio.json", in the data root
    static const QString kBackupEntry;  // "chiave/chiave-archivio.json", in a backup

    KeyEnvelope() = default;
    // A new envelope for the archive, the key wrapped under the recovery key and, when given, the password.
    static KeyEnvelope make(const QString& archiveId, const QByteArray& key, const QString& recoveryKey,
                            const std::optional<QString>& password);

    const QString& archiveId() const { return archiveId_; }
    bool hasPassword() const;
    // The key wrapped under a new password (nothing: no password, the wrap is dropped); the
    // recovery wrap stays as it is.
    void setPassword(const QByteArray& key, const std::optional<QString>& password);

    // The key when the secret opens a wrap of its kind; nothing otherwise.
    std::optional<QByteArray> open(Secret kind, const QString& secret) const;
    // Tries the text as the password, then as the recovery key.
    std::optional<QByteArray> openWithEither(const QString& secret) const;

    QByteArray toJson() const;
    // False (with the reason in Italian) when the bytes are not an envelope of this program.
    static bool fromJson(const QByteArray& json, KeyEnvelope* envelope, QString* error);

    // Reads the data root's envelope; nothing when it has none. Throws DatabaseError when it is unreadable.
    static std::optional<KeyEnvelope> read(const QString& dataRoot);
    // Replaces the data root's envelope in one step (written beside it, then renamed). Throws DatabaseError.
    void write(const QString& dataRoot) const;
    static QString pathIn(const QString& dataRoot);

    // A new recovery key: 150 random bits as six groups of five characters of Crockford's base 32
    // (digits and capitals without I, L, O, U), separated by hyphens.
    static QString newRecoveryKey();
    // The recovery key as typed, in the form it was made: tolerates lower case, spaces, missing
    // hyphens and the look-alikes O for 0, I and L for 1; empty when the text cannot be a recovery key.
    static QString normalizedRecoveryKey(const QString& typed);
    // Random bytes from the system's generator.
    static QByteArray randomBytes(int count);

private:
    struct Wrap {
        Secret kind = Secret::Password;
        int iterations = 0;
        QByteArray salt;
        QByteArray nonce;
        QByteArray sealed;  // ciphertext followed by the 16-byte tag
    };
    Wrap seal(Secret kind, const QByteArray& key, const QString& secret) const;
    std::optional<QByteArray> unseal(const Wrap& wrap, const QString& secret) const;

    QString archiveId_;
    QList<Wrap> wraps_;
};

}  // namespace store
