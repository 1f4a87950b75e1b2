/*
 * Prints a POS and its risk cards to the output mode held in PrintSettings. printPos, printCards
 * and printCardsThenPos build the reports through PosPrintAssembly and hand each to deliver(),
 * which previews, prints, saves, or writes a temporary PDF for e-mail; send() composes the message
 * and removes its attachments. In mail mode the cards PDF may be written first and left in the
 * temporary folder for the POS message to pick up. Every path that ends the POS without sending
 * therefore calls discardWaitingCards to remove it.
 */
#include "output/widgets/PosPrinting.h"

#include <QDir>
#include <QFile>

#include "output/OutputMode.h"
#include "output/PosCompletenessCheck.h"
#include "output/PrintSettings.h"
#include "output/Report.h"
#include "output/widgets/ReportDelivery.h"
#include "output/widgets/ReportOutput.h"
#include "store/DataStore.h"
#include "store/DatabaseError.h"
#include "store/PosRevisions.h"
#include "util/AppPaths.h"
#include "util/ProgramName.h"
#include "util/Seams.h"
#include "util/UserSettings.h"

namespace output {

namespace {

const QString kTitle = util::programTitle();
const QString kSaveTitle = QStringLiteral("Salva POS");
const QString kPdfFilter = QStringLiteral("File PDF (*.pdf)");
const QString kOdtFilter = QStringLiteral("Documento ODT (*.odt)");

// ODT keeps a lowercase extension; every other mode gets ".PDF".
QString extension(OutputMode mode) {
    return mode == OutputMode::Odt ? QStringLiteral(".odt") : QStringLiteral(".PDF");
}

// For example, stem "Cantiere" in mail mode gives "Cantiere - Schede.PDF" and "Cantiere -
// POS.PDF", so the cards and POS files of one stem never share a name.
QString suffix(bool cards, OutputMode mode) {
    return (cards ? QStringLiteral(" - Schede") : QStringLiteral(" - POS")) + extension(mode);
}

// A saved POS names its revision, so that the document of each revision can be kept beside the
// others: " - POS Rev. 02.PDF".
QString savedSuffix(bool cards, OutputMode mode, const PosPrintSource& source) {
    // Cards, and a source with no POS key, keep the plain suffix; otherwise the current revision
    // is read from the work database.
    if (cards || source.idpos == 0) {
        return suffix(cards, mode);
    }
    const int revision = store::PosRevisions::current(store::DataStore::work(), source.idpos).number;
    return QStringLiteral(" - POS ") + store::PosRevisions::label(revision) + extension(mode);
}

QString webSite() {
    return util::UserSettings::load().webSite;
}

}  // namespace

// Keeps at most 8 characters, turns the characters barred from Windows file names and control
// characters into '_', then trims. For example, "A/B: Via Roma" gives "A_B_ Via"; a blank caption
// gives "POS".
QString PosPrinting::stemOf(const QString& caption) {
    QString stem = caption.left(8);
    static const QString kNotInFileNames = QStringLiteral("\\/:*?\"<>|");
    for (QChar& c : stem) {
        if (kNotInFileNames.contains(c) || c.unicode() < 32) {
            c = QLatin1Char('_');
        }
    }
    stem = stem.trimmed();
    return stem.isEmpty() ? QStringLiteral("POS") : stem;
}

// Both mail files sit in the system temporary folder and differ only by the cards flag, so two
// prints with the same stem reuse the same paths.
QString PosPrinting::mailFile(const QString& stem, bool cards) {
    return QDir(QDir::tempPath()).filePath(stem + suffix(cards, OutputMode::Mail));
}

QString PosPrinting::saveFolder() {
    return util::UserSettings::load().pdfFolder;
}

void PosPrinting::printPos(const PosPrintRequest& request) {
    PrintSettings& settings = PrintSettings::instance();
    store::Database& db = store::DataStore::work();
    try {
        // If the user declines the completeness question, the print ends and any cards already
        // waiting for this mail are dropped.
        const QStringList missing = PosPrintAssembly::missing(db, request.source);
        if (!missing.isEmpty() && !util::Seams::prompts().question(kTitle, PosCompletenessCheck::question(missing),
                                                                   util::Prompts::Icon::Warning)) {
            discardWaitingCards(request);
            return;
        }
        // Only a print from the POS window with the with-cards setting makes the cards first;
        // posFollows true lets deliver hold the cards PDF back for the POS message.
        if (request.fromPosWindow && settings.withCards) {
            std::unique_ptr<Report> cards = PosPrintAssembly::cardsReport(db, request.source);
            deliver(*cards, Kind::Cards, request, true);
        }
        std::unique_ptr<Report> report = PosPrintAssembly::posReport(db, request.source);
        deliver(*report, Kind::Pos, request, false);
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(kTitle, error.message());
        discardWaitingCards(request);
    }
    // This is reached after delivery and after a database error, but a declined question returns
    // above and leaves the output mode set.
    settings.outputMode.clear();
}

void PosPrinting::printCards(const PosPrintRequest& request) {
    try {
        std::unique_ptr<Report> cards = PosPrintAssembly::cardsReport(store::DataStore::work(), request.source);
        deliver(*cards, Kind::Cards, request, false);
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(kTitle, error.message());
    }
}

// The cards go first with posFollows true; if building them fails, the POS is not attempted.
void PosPrinting::printCardsThenPos(const PosPrintRequest& request) {
    try {
        std::unique_ptr<Report> cards = PosPrintAssembly::cardsReport(store::DataStore::work(), request.source);
        deliver(*cards, Kind::Cards, request, true);
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(kTitle, error.message());
        return;
    }
    PosPrintRequest pos = request;
    pos.fromPosWindow = false;  // the cards are done
    printPos(pos);
}

void PosPrinting::deliver(Report& report, Kind kind, const PosPrintRequest& request, bool posFollows) {
    const bool cards = kind == Kind::Cards;
    // The mode is read from PrintSettings on each call, so the cards and the POS of one request go
    // to the same output.
    const OutputMode mode = outputModeFromText(PrintSettings::instance().outputMode);
    if (mode == OutputMode::Preview || mode == OutputMode::Printer) {
        const OutputResult result = ReportOutput::run(report, mode, {}, request.parent);
        if (!result) {
            util::Seams::prompts().error(kTitle, result.error);
        }
        return;
    }
    if (mode == OutputMode::Pdf || mode == OutputMode::Odt) {
        const QString proposed = QDir(saveFolder()).filePath(request.stem + savedSuffix(cards, mode, request.source));
        const QString path =
            util::Seams::files().saveFile(kSaveTitle, proposed, mode == OutputMode::Odt ? kOdtFilter : kPdfFilter);
        // An empty path means the save dialog was cancelled: nothing is written or opened.
        if (path.isEmpty()) {
            return;
        }
        // The exporters replace a file of that name once the new one is complete.
        const OutputResult result = ReportOutput::run(report, mode, path, request.parent);
        if (!result) {
            util::Seams::prompts().error(kTitle, result.error);
            return;
        }
        util::Seams::desktop().openFile(path);
        return;
    }
    // Any mode other than those above is treated as mail, and the PDF goes to the fixed temporary
    // path.
    const QString path = mailFile(request.stem, cards);
    const OutputResult result = ReportOutput::run(report, mode, path, request.parent);
    if (!result) {
        util::Seams::prompts().error(kTitle, result.error);
        // A failed POS write removes its own file and also the cards waiting for it, since no
        // message will carry them.
        QFile::remove(path);
        if (!cards) {
            discardWaitingCards(request);
        }
        return;
    }
    // When the cards travel with the POS, the cards PDF stays in the temporary folder until send()
    // for the POS attaches and removes it.
    if (cards && posFollows && PrintSettings::instance().cardsTravelWithPos()) {
        return;  // the POS's message takes the cards along
    }
    send(kind, request);
}

void PosPrinting::send(Kind kind, const PosPrintRequest& request) {
    // Checking that the cards file exists means a POS with no cards step before it is sent alone,
    // even when the setting asks for both.
    const bool withCards = kind == Kind::Pos && PrintSettings::instance().cardsTravelWithPos() &&
                           QFile::exists(mailFile(request.stem, true));
    util::MailMessage message;
    if (kind == Kind::Cards) {
        message.subject = QStringLiteral("Schede");
        message.attachments = {mailFile(request.stem, true)};
    } else {
        message.subject = withCards ? QStringLiteral("POS e Schede") : QStringLiteral("POS");
        message.attachments = {mailFile(request.stem, false)};
        if (withCards) {
            message.attachments.append(mailFile(request.stem, true));
        }
    }
    message.body = webSite();
    const util::MailResult result = util::Seams::mail().compose(message);
    // The mail client's cancel code is not treated as an error; any other failure shows its code
    // and text.
    if (result.status == util::MailResult::Status::Failed && result.code != ReportDelivery::kMailCancelled) {
        util::Seams::prompts().error(QStringLiteral("Errore nell'invio della posta (codice %1)").arg(result.code),
                                     result.text);
    }
    // The attachments are removed whatever the mail outcome, so no copies stay in the temporary
    // folder.
    for (const QString& file : message.attachments) {
        QFile::remove(file);
    }
    // After the POS message, any cards file still left is removed as well.
    if (kind == Kind::Pos) {
        discardWaitingCards(request);
    }
}

void PosPrinting::discardWaitingCards(const PosPrintRequest& request) {
    // Only mail mode writes waiting cards files, so in other modes the temporary folder is left
    // alone.
    if (outputModeFromText(PrintSettings::instance().outputMode) == OutputMode::Mail) {
        QFile::remove(mailFile(request.stem, true));
    }
}

}  // namespace output
