/*
 * Sends a general report to the output mode the user picks in PrintChoiceDialog, which leaves its
 * choice in PrintSettings. deliver() passes preview and printer straight to ReportOutput and saves
 * PDF or ODT through saveAndOpen, proposing a name in the settings' PDF folder. For mail it writes
 * a temporary PDF, composes a message with it attached and removes the file afterwards. Every file
 * name starts from fileStem of the caller's stem.
 */
#include "output/widgets/ReportDelivery.h"

#include <QDir>
#include <QFile>

#include "output/PrintSettings.h"
#include "output/Report.h"
#include "output/widgets/PrintChoiceDialog.h"
#include "output/widgets/ReportOutput.h"
#include "util/Seams.h"
#include "util/UserSettings.h"

namespace output {

namespace {

const QString kPdfFilter = QStringLiteral("File PDF (*.pdf)");
const QString kOdtFilter = QStringLiteral("Documento ODT (*.odt)");

// A name fit for a file on every system.
QString fileStem(const QString& stem) {
    // Unlike PosPrinting::stemOf, the whole stem is kept rather than its first 8 characters, and a
    // blank one falls back to "Stampa".
    QString name = stem;
    static const QString kNotInFileNames = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : name) {
        if (kNotInFileNames.contains(c) || c.unicode() < 32) {
            c = QLatin1Char('_');
        }
    }
    name = name.trimmed();
    return name.isEmpty() ? QStringLiteral("Stampa") : name;
}

}  // namespace

bool ReportDelivery::askAndDeliver(Report& report, const QString& title, const QString& stem, QWidget* parent) {
    // cardsWithPos is false because a report is a single document, so the mail check box stays
    // hidden.
    if (!PrintChoiceDialog::ask(title, false, parent)) {
        return false;
    }
    deliver(report, outputModeFromText(PrintSettings::instance().outputMode), title, stem, parent);
    return true;
}

bool ReportDelivery::saveAndOpen(Report& report, OutputMode mode, const QString& proposedPath, const QString& title,
                                 QWidget* parent) {
    const QString path =
        util::Seams::files().saveFile(title, proposedPath, mode == OutputMode::Odt ? kOdtFilter : kPdfFilter);
    if (path.isEmpty()) {
        return false;
    }
    // The exporters replace a file of that name once the new one is complete.
    const OutputResult result = ReportOutput::run(report, mode, path, parent);
    if (!result) {
        util::Seams::prompts().error(title, result.error);
        return false;
    }
    util::Seams::desktop().openFile(path);
    return true;
}

void ReportDelivery::deliver(Report& report, OutputMode mode, const QString& title, const QString& stem,
                             QWidget* parent) {
    const QString name = fileStem(stem);
    switch (mode) {
        case OutputMode::Preview:
        case OutputMode::Printer: {
            const OutputResult result = ReportOutput::run(report, mode, {}, parent);
            if (!result) {
                util::Seams::prompts().error(title, result.error);
            }
            return;
        }
        case OutputMode::Pdf:
        case OutputMode::Odt: {
            // The extension is lowercase here: stem "Elenco" proposes "Elenco.pdf" in the PDF
            // folder.
            const QString extension = mode == OutputMode::Odt ? QStringLiteral(".odt") : QStringLiteral(".pdf");
            saveAndOpen(report, mode, QDir(util::UserSettings::load().pdfFolder).filePath(name + extension), title,
                        parent);
            return;
        }
        case OutputMode::Mail:
            break;
    }
    // Mail falls through to here, and the temporary file is named from the stem plus ".pdf".
    const QString path = QDir(QDir::tempPath()).filePath(name + QStringLiteral(".pdf"));
    const OutputResult result = ReportOutput::run(report, OutputMode::Mail, path, parent);
    if (!result) {
        util::Seams::prompts().error(title, result.error);
        QFile::remove(path);
        return;
    }
    util::MailMessage message;
    // The subject is the document name, or the file stem when the document has no name.
    message.subject = report.documentName().isEmpty() ? name : report.documentName();
    message.body = util::UserSettings::load().webSite;
    message.attachments = {path};
    const util::MailResult sent = util::Seams::mail().compose(message);
    // kMailCancelled marks a message the user closed without sending, so it is not reported.
    if (sent.status == util::MailResult::Status::Failed && sent.code != kMailCancelled) {
        util::Seams::prompts().error(QStringLiteral("Errore nell'invio della posta (codice %1)").arg(sent.code),
                                     sent.text);
    }
    // The file is removed once compose returns, whether or not the mail went out.
    QFile::remove(path);
}

}  // namespace output
