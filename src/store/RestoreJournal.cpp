/*
 * Saves and loads, as JSON in the data root, the state of a restore in progress: the staging and
 * aside folders, the folders involved, those present before, and the phase. write replaces the
 * file as a whole, read gives nothing when the file cannot be opened, and clear removes it.
 */
#include "store/RestoreJournal.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace store {

const QString RestoreJournal::kFile = QStringLiteral("ripristino-in-corso.json");

namespace {

QJsonArray array(const QStringList& list) {
    return QJsonArray::fromStringList(list);
}

QStringList list(const QJsonValue& value) {
    QStringList names;
    for (const QJsonValue item : value.toArray()) {
        names << item.toString();
    }
    return names;
}

}  // namespace

QString RestoreJournal::path(const QString& dataRoot) {
    return QDir(dataRoot).filePath(kFile);
}

QString RestoreJournal::lockPath(const QString& dataRoot) {
    // This only builds the path; no lock file is created here.
    return QDir(dataRoot).filePath(QStringLiteral("ripristino-in-corso.lock"));
}

bool RestoreJournal::write(const QString& dataRoot) const {
    const QJsonObject root{
        {QStringLiteral("staging"), staging},
        {QStringLiteral("accantonati"), aside},
        {QStringLiteral("cartelle"), array(folders)},
        {QStringLiteral("presentiPrima"), array(hadBefore)},
        {QStringLiteral("fase"), phase == Phase::Swapping ? QStringLiteral("scambio") : QStringLiteral("ritorno")}};
    QSaveFile file(path(dataRoot));
    const QByteArray json = QJsonDocument(root).toJson();
    // QSaveFile writes to a temporary file and replaces the journal only on commit, so a failed or
    // short write returns false and leaves the previous journal whole.
    return file.open(QIODevice::WriteOnly) && file.write(json) == json.size() && file.commit();
}

std::optional<RestoreJournal> RestoreJournal::read(const QString& dataRoot) {
    QFile file(path(dataRoot));
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // Content that does not parse gives an empty object, so the fields come back empty and the
    // phase Swapping. Only a file that cannot be opened gives nullopt.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    RestoreJournal journal;
    journal.staging = root.value(QStringLiteral("staging")).toString();
    journal.aside = root.value(QStringLiteral("accantonati")).toString();
    journal.folders = list(root.value(QStringLiteral("cartelle")));
    journal.hadBefore = list(root.value(QStringLiteral("presentiPrima")));
    // Any phase text other than "ritorno", a missing one included, is read as Swapping.
    journal.phase =
        root.value(QStringLiteral("fase")).toString() == QStringLiteral("ritorno") ? Phase::Reverting : Phase::Swapping;
    return journal;
}

bool RestoreJournal::clear(const QString& dataRoot) {
    // Returns true also when the file was already gone; it returns false only if the file still
    // exists after the attempt.
    return QFile::remove(path(dataRoot)) || !QFile::exists(path(dataRoot));
}

}  // namespace store
