/*
 * Keeps the archive's key sealed once per secret. Each wrap derives an AES-256 key from the secret
 * with PBKDF2-HMAC-SHA256 over a random salt, then seals the archive key with AES-256-GCM, binding
 * the archive id and the secret's kind as associated data. make seals under the recovery key, then
 * under the password through setPassword; open tries every wrap of one kind. toJson and fromJson
 * convert the wraps to and from JSON, and read and write keep that JSON in the data root.
 */
#include "store/KeyEnvelope.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>
#include <cstring>
#include <memory>

#include "store/DatabaseError.h"

namespace store {

const QString KeyEnvelope::kFileName = QStringLiteral("chiave-archivio.json");
const QString KeyEnvelope::kBackupEntry = QStringLiteral("chiave/chiave-archivio.json");

namespace {

const QString kFormat = QStringLiteral("Vellaro V2 chiave");
// Each derived key is 32 bytes, as AES-256 needs; 12 bytes is the nonce length GCM takes directly,
// and 16 bytes is its full tag.
constexpr int kKeyLength = 32;
constexpr int kSaltLength = 16;
constexpr int kNonceLength = 12;
constexpr int kTagLength = 16;
// A password is guessed against the file: the derivation is slow. The recovery key holds 150
// random bits and needs no slowing.
constexpr int kPasswordIterations = 310000;
constexpr int kRecoveryIterations = 10000;
// There are 32 characters, so a random byte taken modulo 32 picks each one equally often, 256
// being 8 times 32; each character carries 5 bits.
const char* const kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr int kGroups = 6;
constexpr int kGroupLength = 5;

QString kindName(KeyEnvelope::Secret kind) {
    return kind == KeyEnvelope::Secret::Password ? QStringLiteral("password") : QStringLiteral("ripristino");
}

// The secret's bytes: the password as typed in its composed Unicode form, UTF-8; the recovery key
// in its normal form.
QByteArray secretBytes(KeyEnvelope::Secret kind, const QString& secret) {
    // An unreadable recovery key normalizes to empty, which gives empty bytes that unseal refuses.
    if (kind == KeyEnvelope::Secret::RecoveryKey) {
        return KeyEnvelope::normalizedRecoveryKey(secret).toUtf8();
    }
    // Form C makes a password typed with a precomposed accent and one typed with a combining
    // accent give the same bytes, and so the same key.
    return secret.normalized(QString::NormalizationForm_C).toUtf8();
}

QByteArray derive(const QByteArray& secret, const QByteArray& salt, int iterations) {
    QByteArray out(kKeyLength, '\0');
    // PKCS5_PBKDF2_HMAC returns 1 on success; the output is kKeyLength bytes whatever the secret's
    // length.
    if (PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), static_cast<int>(salt.size()),
                          iterations, EVP_sha256(), kKeyLength, reinterpret_cast<unsigned char*>(out.data())) != 1) {
        throw DatabaseError(QStringLiteral("Impossibile derivare la chiave dalla password."));
    }
    return out;
}

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* bytes(const QByteArray& data) {
    return reinterpret_cast<const unsigned char*>(data.constData());
}

// AES-256-GCM; the associated data are sealed with the text. Nothing when the tag does not match.
std::optional<QByteArray> gcm(bool encrypt, const QByteArray& key, const QByteArray& nonce, const QByteArray& aad,
                              const QByteArray& input) {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context) {
        return std::nullopt;
    }
    // A decrypted input is the ciphertext followed by its 16-byte tag, so anything shorter cannot
    // be split.
    if (!encrypt && input.size() < kTagLength) {
        return std::nullopt;
    }
    EVP_CIPHER_CTX* c = context.get();
    const QByteArray text = encrypt ? input : input.left(input.size() - kTagLength);
    QByteArray tag = encrypt ? QByteArray(kTagLength, '\0') : input.right(kTagLength);
    QByteArray out(text.size() + kTagLength, '\0');
    int length = 0;
    int total = 0;
    // EVP_EncryptInit_ex and EVP_DecryptInit_ex share one signature, so one pointer serves both
    // directions; the same holds for the update functions.
    const auto init = encrypt ? &EVP_EncryptInit_ex : &EVP_DecryptInit_ex;
    // The cipher is set first with no key, then the nonce length, then the key and nonce, because
    // the length must be known before the nonce is given.
    bool ok = init(c, EVP_aes_256_gcm(), nullptr, nullptr, nullptr) == 1 &&
              EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_IVLEN, static_cast<int>(nonce.size()), nullptr) == 1 &&
              init(c, nullptr, nullptr, bytes(key), bytes(nonce)) == 1;
    const auto update = encrypt ? &EVP_EncryptUpdate : &EVP_DecryptUpdate;
    // An update with a null output feeds the associated data, which are authenticated but not
    // encrypted.
    ok = ok && update(c, nullptr, &length, bytes(aad), static_cast<int>(aad.size())) == 1;
    ok = ok && update(c, reinterpret_cast<unsigned char*>(out.data()), &length, bytes(text),
                      static_cast<int>(text.size())) == 1;
    total = length;
    if (!ok) {
        return std::nullopt;
    }
    if (encrypt) {
        ok = EVP_EncryptFinal_ex(c, reinterpret_cast<unsigned char*>(out.data()) + total, &length) == 1 &&
             EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_GET_TAG, kTagLength, tag.data()) == 1;
        if (!ok) {
            return std::nullopt;
        }
        return out.left(total + length) + tag;
    }
    // The expected tag must be set before the final step, which fails when the ciphertext, nonce,
    // key or associated data differ from those used in sealing.
    ok = EVP_CIPHER_CTX_ctrl(c, EVP_CTRL_GCM_SET_TAG, kTagLength, tag.data()) == 1 &&
         EVP_DecryptFinal_ex(c, reinterpret_cast<unsigned char*>(out.data()) + total, &length) == 1;
    if (!ok) {
        return std::nullopt;
    }
    return out.left(total + length);
}

QString base64(const QByteArray& data) {
    return QString::fromLatin1(data.toBase64());
}

QByteArray fromBase64(const QJsonValue& value) {
    return QByteArray::fromBase64(value.toString().toLatin1());
}

}  // namespace

QByteArray KeyEnvelope::randomBytes(int count) {
    QByteArray out(count, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), count) != 1) {
        throw DatabaseError(QStringLiteral("Il sistema non ha fornito numeri casuali per la chiave dell'archivio."));
    }
    return out;
}

QString KeyEnvelope::newRecoveryKey() {
    // 30 random bytes make 6 groups of 5 characters of kAlphabet, joined by dashes into 35
    // characters.
    const QByteArray random = randomBytes(kGroups * kGroupLength);
    QString key;
    for (int i = 0; i < random.size(); ++i) {
        if (i > 0 && i % kGroupLength == 0) {
            key += u'-';
        }
        key += QLatin1Char(kAlphabet[static_cast<unsigned char>(random.at(i)) % 32]);
    }
    return key;
}

QString KeyEnvelope::normalizedRecoveryKey(const QString& typed) {
    QString plain;
    for (QChar c : typed.toUpper()) {
        if (c == u'-' || c.isSpace()) {
            continue;
        }
        if (c == u'O') {
            c = u'0';
        } else if (c == u'I' || c == u'L') {
            c = u'1';
        }
        // The zero check is needed because strchr finds the string's terminator when asked for a
        // nul character. Any non-ASCII character, or one outside kAlphabet, makes the whole key
        // unreadable.
        if (c.unicode() == 0 || c.unicode() > 127 || !std::strchr(kAlphabet, c.toLatin1())) {
            return {};
        }
        plain += c;
    }
    // Exactly 30 characters are accepted and then regrouped by five with dashes, so a key typed
    // without dashes matches one typed with them.
    if (plain.size() != kGroups * kGroupLength) {
        return {};
    }
    QString grouped;
    for (int i = 0; i < plain.size(); i += kGroupLength) {
        grouped += (i > 0 ? QStringLiteral("-") : QString()) + plain.mid(i, kGroupLength);
    }
    return grouped;
}

KeyEnvelope::Wrap KeyEnvelope::seal(Secret kind, const QByteArray& key, const QString& secret) const {
    Wrap wrap;
    wrap.kind = kind;
    // Each seal takes a fresh salt and nonce, so sealing the same key twice gives different wraps.
    wrap.iterations = kind == Secret::Password ? kPasswordIterations : kRecoveryIterations;
    wrap.salt = randomBytes(kSaltLength);
    wrap.nonce = randomBytes(kNonceLength);
    // The associated data are the archive id, a slash and the kind's name. A wrap copied into
    // another archive's envelope, or relabelled as the other kind, fails the tag check.
    const QByteArray aad = (archiveId_ + u'/' + kindName(kind)).toUtf8();
    const auto sealed = gcm(true, derive(secretBytes(kind, secret), wrap.salt, wrap.iterations), wrap.nonce, aad, key);
    if (!sealed) {
        throw DatabaseError(QStringLiteral("Impossibile cifrare la chiave dell'archivio."));
    }
    wrap.sealed = *sealed;
    return wrap;
}

std::optional<QByteArray> KeyEnvelope::unseal(const Wrap& wrap, const QString& secret) const {
    const QByteArray bytesOfSecret = secretBytes(wrap.kind, secret);
    // An empty secret, including an unreadable recovery key, opens nothing.
    if (bytesOfSecret.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray aad = (archiveId_ + u'/' + kindName(wrap.kind)).toUtf8();
    return gcm(false, derive(bytesOfSecret, wrap.salt, wrap.iterations), wrap.nonce, aad, wrap.sealed);
}

KeyEnvelope KeyEnvelope::make(const QString& archiveId, const QByteArray& key, const QString& recoveryKey,
                              const std::optional<QString>& password) {
    KeyEnvelope envelope;
    envelope.archiveId_ = archiveId;
    // The recovery wrap is always made; the password wrap is made only when a non-empty password
    // is given.
    envelope.wraps_ << envelope.seal(Secret::RecoveryKey, key, recoveryKey);
    envelope.setPassword(key, password);
    return envelope;
}

bool KeyEnvelope::hasPassword() const {
    return std::any_of(wraps_.cbegin(), wraps_.cend(), [](const Wrap& w) { return w.kind == Secret::Password; });
}

void KeyEnvelope::setPassword(const QByteArray& key, const std::optional<QString>& password) {
    // Every password wrap is removed first, so no old password keeps opening the key; nullopt or
    // an empty string leaves no password wrap at all.
    wraps_.removeIf([](const Wrap& w) { return w.kind == Secret::Password; });
    if (password && !password->isEmpty()) {
        wraps_ << seal(Secret::Password, key, *password);
    }
}

std::optional<QByteArray> KeyEnvelope::open(Secret kind, const QString& secret) const {
    for (const Wrap& wrap : wraps_) {
        if (wrap.kind == kind) {
            // A wrong secret and a tampered wrap both make unseal give nullopt, so the loop moves
            // on to the next wrap.
            if (auto key = unseal(wrap, secret)) {
                return key;
            }
        }
    }
    return std::nullopt;
}

std::optional<QByteArray> KeyEnvelope::openWithEither(const QString& secret) const {
    // One field can take either secret. When a password is set, a recovery key typed here first
    // costs the slow password derivation.
    if (auto key = open(Secret::Password, secret)) {
        return key;
    }
    return open(Secret::RecoveryKey, secret);
}

QByteArray KeyEnvelope::toJson() const {
    QJsonArray wraps;
    for (const Wrap& wrap : wraps_) {
        // derivazione and cifratura are fixed labels; fromJson reads back only segreto,
        // iterazioni, sale, nonce and chiave.
        wraps.append(QJsonObject{{QStringLiteral("segreto"), kindName(wrap.kind)},
                                 {QStringLiteral("derivazione"), QStringLiteral("PBKDF2-HMAC-SHA256")},
                                 {QStringLiteral("iterazioni"), wrap.iterations},
                                 {QStringLiteral("sale"), base64(wrap.salt)},
                                 {QStringLiteral("cifratura"), QStringLiteral("AES-256-GCM")},
                                 {QStringLiteral("nonce"), base64(wrap.nonce)},
                                 {QStringLiteral("chiave"), base64(wrap.sealed)}});
    }
    const QJsonObject root{{QStringLiteral("formato"), kFormat},
                           {QStringLiteral("archivio"), archiveId_},
                           {QStringLiteral("chiavi"), wraps}};
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}

bool KeyEnvelope::fromJson(const QByteArray& json, KeyEnvelope* envelope, QString* error) {
    // Text that is not a JSON object gives an empty object, which fails the format check.
    const QJsonObject root = QJsonDocument::fromJson(json).object();
    if (root.value(QStringLiteral("formato")).toString() != kFormat ||
        root.value(QStringLiteral("archivio")).toString().isEmpty()) {
        *error = QStringLiteral("non è la chiave di un archivio di Vellaro");
        return false;
    }
    KeyEnvelope read;
    read.archiveId_ = root.value(QStringLiteral("archivio")).toString();
    for (const QJsonValue& value : root.value(QStringLiteral("chiavi")).toArray()) {
        const QJsonObject object = value.toObject();
        Wrap wrap;
        const QString kind = object.value(QStringLiteral("segreto")).toString();
        // An unknown kind is first taken as a recovery key, then refused by the check below.
        wrap.kind = kind == kindName(Secret::Password) ? Secret::Password : Secret::RecoveryKey;
        wrap.iterations = object.value(QStringLiteral("iterazioni")).toInt();
        wrap.salt = fromBase64(object.value(QStringLiteral("sale")));
        wrap.nonce = fromBase64(object.value(QStringLiteral("nonce")));
        wrap.sealed = fromBase64(object.value(QStringLiteral("chiave")));
        if ((kind != kindName(Secret::Password) && kind != kindName(Secret::RecoveryKey)) || wrap.iterations <= 0 ||
            wrap.salt.isEmpty() || wrap.nonce.size() != kNonceLength || wrap.sealed.size() <= kTagLength) {
            *error = QStringLiteral("la chiave dell'archivio è danneggiata");
            return false;
        }
        read.wraps_ << wrap;
    }
    *envelope = read;
    return true;
}

QString KeyEnvelope::pathIn(const QString& dataRoot) {
    return QDir(dataRoot).filePath(kFileName);
}

// A missing file gives nullopt rather than an error; an unreadable or invalid file throws.
std::optional<KeyEnvelope> KeyEnvelope::read(const QString& dataRoot) {
    QFile file(pathIn(dataRoot));
    if (!file.exists()) {
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw DatabaseError(QStringLiteral("Impossibile leggere «%1»: %2")
                                .arg(QDir::toNativeSeparators(file.fileName()), file.errorString()));
    }
    KeyEnvelope envelope;
    QString why;
    if (!fromJson(file.readAll(), &envelope, &why)) {
        throw DatabaseError(
            QStringLiteral("Impossibile usare «%1»: %2.").arg(QDir::toNativeSeparators(file.fileName()), why));
    }
    return envelope;
}

void KeyEnvelope::write(const QString& dataRoot) const {
    const QString path = pathIn(dataRoot);
    QSaveFile file(path);
    const QByteArray json = toJson();
    // QSaveFile replaces the envelope only on commit, so a failed write leaves the previous file
    // in place.
    if (!file.open(QIODevice::WriteOnly) || file.write(json) != json.size() || !file.commit()) {
        throw DatabaseError(
            QStringLiteral("Impossibile scrivere «%1»: %2").arg(QDir::toNativeSeparators(path), file.errorString()));
    }
}

}  // namespace store
