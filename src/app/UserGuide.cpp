/*
 * Opens the user manual, a PDF in the program's folder, through the desktop seam; when that fails,
 * it shows a message saying where the file is.
 */
#include "app/UserGuide.h"

#include <QDir>
#include <QFileInfo>

#include "util/AppPaths.h"
#include "util/ProgramName.h"
#include "util/Seams.h"

namespace app {

QString UserGuide::file() {
    return QDir(util::AppPaths::programFolder()).filePath(QStringLiteral("Vellaro2 - Manuale d'Uso.pdf"));
}

bool UserGuide::open() {
    const QString path = file();
    // On success nothing is shown. On failure the text depends on whether the file exists, so a
    // missing manual is told apart from a missing or failed PDF reader.
    if (util::Seams::desktop().openFile(path)) {
        return true;
    }
    util::Seams::prompts().information(util::programTitle() + QStringLiteral(" - Guida all'uso"),
                                       notOpenedText(path, QFileInfo::exists(path)));
    return false;
}

QString UserGuide::notOpenedText(const QString& path, bool exists) {
    const QString where = QDir::toNativeSeparators(path);
    if (!exists) {
        return QStringLiteral(
                   "La guida all'uso non si trova nella cartella del programma:\n\n%1\n\n"
                   "Reinstallare il programma per riaverla.")
            .arg(where);
    }
    return QStringLiteral(
               "Non c'è un programma che apra i file PDF, o non si è avviato.\n\n"
               "La guida all'uso è il file:\n\n%1\n\n"
               "Per leggerla, aprire questo file con un lettore di PDF (per esempio dal gestore dei file). "
               "Il percorso si può selezionare e copiare da questo messaggio (Ctrl+C copia tutto il testo).")
        .arg(where);
}

}  // namespace app
