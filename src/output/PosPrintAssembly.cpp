/*
 * Turns a PosPrintSource into what printing needs. forWork finds the POS of a work code, missing
 * passes the source to the completeness check, and posReport builds the POS document with the
 * vibration option, logo and caption taken from the source. Each optional field left open in the
 * source falls back to the database: vibration rows decide the section, and the work code's firm
 * prefix decides the logo. cardsReport builds the risk-card document from the POS id alone.
 */
#include "output/PosPrintAssembly.h"

#include <QFileInfo>

#include "output/PosCompletenessCheck.h"
#include "output/PosReport.h"
#include "output/RiskCardReport.h"
#include "store/DbRow.h"
#include "store/FirmLookup.h"
#include "store/PosExposureGroups.h"
#include "store/PosHeading.h"

namespace output {

std::optional<PosPrintSource> PosPrintAssembly::forWork(store::Database& db, const QString& workCode) {
    const std::optional<store::DbRow> row = store::PosHeading::ofWork(db, workCode);
    if (!row) {
        return std::nullopt;
    }
    PosPrintSource source;
    source.idpos = row->integer(QStringLiteral("idpos"));
    // The work code is taken from the row's pos column, not from the argument.
    source.workCode = row->text(QStringLiteral("pos"));
    return source;
}

QStringList PosPrintAssembly::missing(store::Database& db, const PosPrintSource& source) {
    return PosCompletenessCheck::missing(db, source.idpos, source.firm);
}

bool PosPrintAssembly::includesVibrations(store::Database& db, const PosPrintSource& source) {
    // A value set by the POS window decides even when false; only nullopt falls back to counting
    // vibration rows.
    if (source.vibrations) {
        return *source.vibrations;
    }
    return store::PosExposureGroups::rowCount(db, source.idpos, store::PosExposureGroups::Risk::Vibration) > 0;
}

QImage PosPrintAssembly::logo(store::Database& db, const PosPrintSource& source) {
    // Without a firm, the first two characters of the work code select the firm whose logo is
    // used, e.g. work code "AB123" looks up prefix "AB".
    const std::optional<QString> path = source.firm.isEmpty()
                                            ? store::FirmLookup::logoFileOfPrefix(db, source.workCode.left(2))
                                            : store::FirmLookup::logoFile(db, source.firm);
    // A path that is unset or does not name a regular file gives a null image, which posReport
    // then skips.
    if (!path || !QFileInfo(*path).isFile()) {
        return {};
    }
    return QImage(*path);
}

std::unique_ptr<Report> PosPrintAssembly::posReport(store::Database& db, const PosPrintSource& source) {
    PosReportOptions options;
    options.includeVibrations = includesVibrations(db, source);
    std::unique_ptr<Report> report = PosReport::forPos(db, source.idpos, options);
    const QImage picture = logo(db, source);
    if (!picture.isNull()) {
        // "Image1" is the name PosReport::kLogo reads when drawing the cover.
        report->setImage(QStringLiteral("Image1"), picture);
    }
    // An empty caption becomes "POS " plus the work code, e.g. "POS AB123", used as both document
    // name and preview caption.
    const QString caption = source.caption.isEmpty() ? QStringLiteral("POS ") + source.workCode : source.caption;
    report->setDocumentName(caption);
    report->setPreviewCaption(caption);
    return report;
}

std::unique_ptr<Report> PosPrintAssembly::cardsReport(store::Database& db, const PosPrintSource& source) {
    return RiskCardReport::forPos(db, source.idpos);
}

}  // namespace output
