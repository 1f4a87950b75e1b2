#include "util/KeyStore.h"

#include "util/DpapiKeyStore.h"
#include "util/FileKeyStore.h"

#include <QRegularExpression>

namespace util {

bool KeyStore::isPlainId(const QString& archiveId) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9-]{1,64}$"));
    return plain.match(archiveId).hasMatch();
}

KeyStore& KeyStore::ofThisComputer() {
#ifdef Q_OS_WIN
    static DpapiKeyStore store;
    return store;
#else
    // The folder follows the user's application-data folder in use (tests point it elsewhere).
    static FileKeyStore store(QString{});
    store = FileKeyStore(FileKeyStore::defaultFolder());
    return store;
#endif
}

}  // namespace util
