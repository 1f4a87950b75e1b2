/*
 * Builds the worker list as a configured TableReport. The complete variant shows six columns and
 * the other only name and number; both share the heading, the empty text and the footer. The
 * helpers compose display text from several columns of a row.
 */
#include "output/WorkerListReport.h"

#include "store/RegistrySheets.h"
#include "util/ProgramName.h"
#include "util/UserSettings.h"

namespace output {

namespace {

// Surname first; the outer trim drops the joining space when either part is blank.
QString name(const store::DbRow& row) {
    return (row.text(QStringLiteral("cognome")).trimmed() + QLatin1Char(' ') +
            row.text(QStringLiteral("nome")).trimmed())
        .trimmed();
}

QString trimmed(const store::DbRow& row, const QString& column) {
    return row.text(column).trimmed();
}

}  // namespace

std::unique_ptr<TableReport> WorkerListReport::make(Variant variant) {
    const bool complete = variant == Variant::Complete;
    // Widths add up to 100 in each variant: 70 + 30 alone, and 20 + 11 + 12 + 12 + 30 + 15 in the
    // complete one.
    QList<BoundColumn> columns{
        {QStringLiteral("Nome"), QStringLiteral("cognome"), complete ? 20.0 : 70.0, Qt::AlignLeft, name},
        {QStringLiteral("Matricola"), QStringLiteral("matricola"), complete ? 11.0 : 30.0, Qt::AlignLeft,
         [](const store::DbRow& row) { return trimmed(row, QStringLiteral("matricola")); }}};
    if (complete) {
        columns += {{QStringLiteral("Telefono"), QStringLiteral("tel1"), 12},
                    {QStringLiteral("Cellulare"), QStringLiteral("cellulare"), 12},
                    {QStringLiteral("Indirizzo"), QStringLiteral("via"), 30, Qt::AlignLeft, address},
                    {QStringLiteral("Qualifica"), QStringLiteral("qualifica"), 15}};
    }
    auto report = std::make_unique<TableReport>(
        complete ? QStringLiteral("StampaDipendenti2") : QStringLiteral("StampaDipendenti3"), columns);
    report->setHeading(QStringLiteral("ELENCO DIPENDENTI"), 1);
    report->setEmptyText(QStringLiteral("Nessun lavoratore registrato."));
    report->setPreviewCaption(QStringLiteral("Stampa Anagrafica Dipendenti"));
    report->setDocumentName(complete ? QStringLiteral("Elenco Lavoratori")
                                     : QStringLiteral("Elenco Lavoratori senza dati sensibili"));
    report->setPageFooter({util::programTitle() + QStringLiteral(" - Elenco Lavoratori"),
                           util::UserSettings::load().webSite, QStringLiteral("Pagina {page}")});
    return report;
}

QList<store::DbRow> WorkerListReport::readAll(store::Database& db) {
    return store::RegistrySheets::workerList(db);
}

// Joins only the parts present, one space apart: street A, cap 12345, comune B and prov C give A -
// 12345 B (C); with no street it is 12345 B (C), and with only a province it is (C).
QString WorkerListReport::address(const store::DbRow& row) {
    const QString street = trimmed(row, QStringLiteral("via"));
    const QString postalCode = trimmed(row, QStringLiteral("cap"));
    const QString comune = trimmed(row, QStringLiteral("comune"));
    const QString province = trimmed(row, QStringLiteral("prov"));
    QString place = postalCode;
    if (!comune.isEmpty()) {
        place += (place.isEmpty() ? QString() : QStringLiteral(" ")) + comune;
    }
    if (!province.isEmpty()) {
        place +=
            (place.isEmpty() ? QString() : QStringLiteral(" ")) + QStringLiteral("(") + province + QStringLiteral(")");
    }
    // The dash appears only when both street and place are non-empty.
    if (street.isEmpty()) {
        return place;
    }
    return place.isEmpty() ? street : street + QStringLiteral(" - ") + place;
}

}  // namespace output
