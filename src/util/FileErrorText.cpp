/*
 * Turns a std::error_code into an Italian cause. The code is first mapped to its portable
 * condition, then matched against groups of conditions that call for the same action, with the raw
 * number as the last resort. causeFor adds a check of the file's folder, and sentence wraps the
 * cause in a full message.
 */
#include "util/FileErrorText.h"

#include <QDir>
#include <QFileInfo>

namespace util {

QString FileErrorText::cause(const std::error_code& error) {
    using std::errc;
    // An empty code has no cause to name, but a caller passing success still gets text.
    if (!error) {
        return QStringLiteral("errore sconosciuto");
    }
    // default_error_condition maps a code onto its generic condition, so errno values compare
    // equal to the errc values below; for example, ENOSPC gives «il disco è pieno».
    const std::error_condition condition = error.default_error_condition();
    if (condition == errc::no_space_on_device || condition == errc::file_too_large) {
        // A full disk and a size limit (quota, file-system limit) both mean: make room.
        return condition == errc::no_space_on_device
                   ? QStringLiteral("il disco è pieno")
                   : QStringLiteral("il file supera la dimensione massima consentita su questo disco");
    }
    if (condition == errc::read_only_file_system) {
        return QStringLiteral("il disco è protetto in scrittura (sola lettura)");
    }
    if (condition == errc::permission_denied || condition == errc::operation_not_permitted) {
        return QStringLiteral("permesso negato: l'utente non ha i diritti per questo file o cartella");
    }
    if (condition == errc::no_such_file_or_directory || condition == errc::not_a_directory) {
        return QStringLiteral("il file o la cartella non esiste");
    }
    if (condition == errc::file_exists || condition == errc::directory_not_empty) {
        return QStringLiteral("esiste già un file o una cartella con quel nome");
    }
    if (condition == errc::device_or_resource_busy || condition == errc::text_file_busy ||
        condition == errc::resource_unavailable_try_again) {
        return QStringLiteral("il file è in uso da un altro programma");
    }
    if (condition == errc::too_many_files_open || condition == errc::too_many_files_open_in_system) {
        return QStringLiteral("troppi file aperti");
    }
    if (condition == errc::filename_too_long) {
        return QStringLiteral("il percorso è troppo lungo");
    }
    if (condition == errc::io_error) {
        return QStringLiteral("errore di lettura o scrittura del disco");
    }
    if (condition == errc::cross_device_link) {
        return QStringLiteral("il file non può essere spostato su un altro disco");
    }
    if (condition == errc::is_a_directory) {
        return QStringLiteral("al suo posto c'è una cartella");
    }
    if (condition == errc::not_enough_memory) {
        return QStringLiteral("memoria insufficiente");
    }
    // Anything unmatched is shown with error.value(), the code's number in its own category.
    return QStringLiteral("errore del sistema numero %1").arg(error.value());
}

QString FileErrorText::causeOfErrno(int errnoValue) {
    // errno values belong to the generic category, so they match the errc values directly.
    return cause(std::error_code(errnoValue, std::generic_category()));
}

QString FileErrorText::causeFor(const QString& path, const std::error_code& error) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    // This applies only to a denied permission whose folder exists and cannot be written, and then
    // the folder is named instead of the file. For example, saving «/media/chiavetta/a.pdf» into
    // an unwritable «/media/chiavetta» names that folder; otherwise the plain cause is given.
    if (error.default_error_condition() == std::errc::permission_denied && folder.isDir() && !folder.isWritable()) {
        return QStringLiteral("la cartella «%1» è protetta in scrittura (sola lettura)")
            .arg(QDir::toNativeSeparators(folder.filePath()));
    }
    return cause(error);
}

QString FileErrorText::sentence(const QString& action, const QString& path, const std::error_code& error) {
    // The path is shown with the system's own separators, backslashes on Windows.
    return QStringLiteral("Impossibile %1 «%2»: %3.")
        .arg(action, QDir::toNativeSeparators(path), causeFor(path, error));
}

}  // namespace util
