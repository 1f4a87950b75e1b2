#include "output/PosPrintAssembly.h"

#include <QFileInfo>

#include "output/PosCompletenessCheck.h"
#include "output/PosReport.h"
#include "output/RiskCardReport.h"
#include "store/Database.h"
#include "store/DbRow.h"

namespace output {

namespace {

const char* const kPosOfWork = "SELECT idpos, pos FROM POS WHERE pos = ?";
const char* const kVibrationRows = "SELECT count(*) FROM POS_vibrazioni WHERE ID_POS = ?";
const char* const kLogoByName = "SELECT immaginedir, Immagine FROM ANAAZIENDE WHERE RAG_SOCIALE = ?";
const char* const kLogoByPrefix = "SELECT immaginedir, Immagine FROM ANAAZIENDE WHERE COD_LAVORI = ?";

}  // namespace

std::optional<PosPrintSource> PosPrintAssembly::forWork(store::Database& db, const QString& workCode) {
    const std::optional<store::DbRow> row = db.selectOne(kPosOfWork, {workCode});
    if (!row) {
        return std::nullopt;
    }
    PosPrintSource source;
    source.idpos = row->integer(QStringLiteral("idpos"));
    source.workCode = row->text(QStringLiteral("pos"));
    return source;
}

QStringList PosPrintAssembly::missing(store::Database& db, const PosPrintSource& source) {
    return PosCompletenessCheck::missing(db, source.idpos, source.firm);
}

bool PosPrintAssembly::includesVibrations(store::Database& db, const PosPrintSource& source) {
    if (source.vibrations) {
        return *source.vibrations;
    }
    return db.scalar(kVibrationRows, {source.idpos}).toLongLong() > 0;
}

QImage PosPrintAssembly::logo(store::Database& db, const PosPrintSource& source) {
    const std::optional<store::DbRow> row = source.firm.isEmpty()
                                                ? db.selectOne(kLogoByPrefix, {source.workCode.left(2)})
                                                : db.selectOne(kLogoByName, {source.firm});
    if (!row || row->isNull(QStringLiteral("immaginedir")) || row->isNull(QStringLiteral("Immagine"))) {
        return {};
    }
    const QString path = row->text(QStringLiteral("immaginedir")) + row->text(QStringLiteral("Immagine"));
    if (!QFileInfo(path).isFile()) {
        return {};
    }
    return QImage(path);
}

std::unique_ptr<Report> PosPrintAssembly::posReport(store::Database& db, const PosPrintSource& source) {
    PosReportOptions options;
    options.includeVibrations = includesVibrations(db, source);
    std::unique_ptr<Report> report = PosReport::forPos(db, source.idpos, options);
    const QImage picture = logo(db, source);
    if (!picture.isNull()) {
        report->setImage(QStringLiteral("Image1"), picture);
    }
    const QString caption = source.caption.isEmpty() ? QStringLiteral("POS ") + source.workCode : source.caption;
    report->setDocumentName(caption);
    report->setPreviewCaption(caption);
    return report;
}

std::unique_ptr<Report> PosPrintAssembly::cardsReport(store::Database& db, const PosPrintSource& source) {
    return RiskCardReport::forPos(db, source.idpos);
}

}  // namespace output
