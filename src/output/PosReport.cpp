/*
 * Builds and lays out the printed POS. forPos reads the heading row, the revisions and each
 * listing of the POS, fills named sub-report slots with them, and moves contents labels when
 * vibrations are included. reportHeader then composes the cover, the contents, the introduction,
 * and the annex sections a) to l) and the attachments, each section starting a new page, by
 * composing those slots in a fixed order. The cover and the organisation part of section c) are
 * composed directly from the heading row, not from sub-reports.
 */
#include "output/PosReport.h"

#include "output/PosReportSections.h"
#include "output/PosSiteSections.h"
#include "output/ReportComposer.h"
#include "output/SiteDrawing.h"
#include "store/Database.h"
#include "store/PosActivityRows.h"
#include "store/PosExposureGroups.h"
#include "store/PosExposureRows.h"
#include "store/PosHeading.h"
#include "store/PosListings.h"
#include "store/PosPeople.h"
#include "store/PosRevisions.h"
#include "store/PosRiskCards.h"
#include "store/PosSiteData.h"
#include "store/PrintDuties.h"
#include "store/RiskCardLibrary.h"
#include "store/SpecialRisks.h"

namespace output {

using posreport::address;
using posreport::cell;
using posreport::dateCell;
using posreport::joined;

namespace {

// Side codes passed to the activity readers, keeping the firm's own activities apart from those of
// the self-employed.
constexpr int kFirmSide = store::SpecialRisks::kFirm;
constexpr int kSelfEmployedSide = store::SpecialRisks::kSelfEmployed;

QString workCode(const store::DbRow& header) {
    // Falls back to Cod_Lavoro when pos is empty, e.g. pos "" and Cod_Lavoro "L42" gives "L42".
    const QString code = cell(header, "pos");
    return code.isEmpty() ? cell(header, "Cod_Lavoro") : code;
}

QString firmName(const store::DbRow& header) {
    // The registry name RAG_SOCIALE first, else the azienda text of the POS row.
    const QString name = cell(header, "RAG_SOCIALE");
    return name.isEmpty() ? cell(header, "azienda") : name;
}

// A shift as the POS window stores it: empty, or the placeholder of a shift not worked.
QString shift(const store::DbRow& header, const char* column) {
    const QString text = cell(header, column);
    // Any text containing "--:--" counts as a shift not worked and comes back empty, so it is
    // treated like an empty column.
    return text.contains(QLatin1String("--:--")) ? QString() : text;
}

QString orNotGiven(const QString& value) {
    // Empty values on the cover and organisation page print as "non indicato" rather than as a
    // blank field.
    return value.isEmpty() ? QStringLiteral("non indicato") : value;
}

}  // namespace

// Names of the sub-report slots as the layout knows them; forPos fills them and reportHeader
// composes them by the same names.
const QString PosReport::kContentsSlot = QStringLiteral("SubContenuti");
const QString PosReport::kIntroductionSlot = QStringLiteral("SubIntroduzione");
const QString PosReport::kFirmSlot = QStringLiteral("SubImpresa");
const QString PosReport::kEmergencyStaffSlot = QStringLiteral("SubAddetti");
const QString PosReport::kForemenSlot = QStringLiteral("SubPreposti");
const QString PosReport::kActivitiesSlot = QStringLiteral("SubAttivita");
const QString PosReport::kSpecialRisksSlot = QStringLiteral("SubAttivita_rischio");
const QString PosReport::kSelfEmployedActivitiesSlot = QStringLiteral("SubAttivita_auto");
const QString PosReport::kWorkersSlot = QStringLiteral("SubDipendenti");
const QString PosReport::kSelfEmployedSlot = QStringLiteral("SubAutonomi");
const QString PosReport::kDutiesSlot = QStringLiteral("SubMansioni");
const QString PosReport::kDutyPersonsSlot = QStringLiteral("SubDip");
const QString PosReport::kDutyListSlot = QStringLiteral("SubMan");
const QString PosReport::kSiteActivitiesSlot = QStringLiteral("SubAttivitaC");
const QString PosReport::kEquipmentSlot = QStringLiteral("Subattrezzatu");
const QString PosReport::kSubstancesSlot = QStringLiteral("Subsostanzeper");
const QString PosReport::kNoiseSlot = QStringLiteral("SubRumore");
const QString PosReport::kVibrationSlot = QStringLiteral("subVibrazioni");
const QString PosReport::kCardsSlot = QStringLiteral("SubSchede");
const QString PosReport::kProceduresSlot = QStringLiteral("SubProcedure");
const QString PosReport::kProtectionSlot = QStringLiteral("SubProtezioni");
const QString PosReport::kTrainingSlot = QStringLiteral("SubFormazione");
const QString PosReport::kAttachmentsSlot = QStringLiteral("Suballegati");

// Layout items set directly: the logo image, the procedures label filled from procedure1, and the
// contents label of the vibration section.
const QString PosReport::kLogo = QStringLiteral("Image1");
const QString PosReport::kProceduresLabel = QStringLiteral("Label179");
const QString PosReport::kVibrationLabel = QStringLiteral("Label94");

// Holds this report's own slots only; the slots of nested reports, such as kEmergencyStaffSlot and
// kForemenSlot, and the posreport slots are not in it.
const QStringList& PosReport::slotNames() {
    static const QStringList names{
        kContentsSlot,   kIntroductionSlot, kFirmSlot,       kActivitiesSlot,     kSelfEmployedActivitiesSlot,
        kWorkersSlot,    kSelfEmployedSlot, kDutiesSlot,     kSiteActivitiesSlot, kEquipmentSlot,
        kSubstancesSlot, kNoiseSlot,        kVibrationSlot,  kCardsSlot,          kProceduresSlot,
        kProtectionSlot, kTrainingSlot,     kAttachmentsSlot};
    return names;
}

const QStringList& PosReport::contentsLabelsBelowVibrations() {
    // The contents labels that move down when the vibration entry is shown; their order matches
    // the list of top values in forPos.
    static const QStringList names{QStringLiteral("Label85"), QStringLiteral("Label89"), QStringLiteral("Label90"),
                                   QStringLiteral("Label91"), QStringLiteral("Label92")};
    return names;
}

// Bands are not printed on the first page, which reportHeader fills with the cover.
PosReport::PosReport() : Report(QStringLiteral("StampaPos")) {
    setPreviewCaption(QStringLiteral("Stampa POS"));
    setBandsOnFirstPage(false);
}

std::unique_ptr<PosReport> PosReport::forPos(store::Database& db, qint64 idpos, const PosReportOptions& options) {
    auto report = std::make_unique<PosReport>();
    // The heading rows become the report's rows; header() reads the first of them for the code,
    // firm and cover.
    report->setRows(store::PosHeading::cover(db, idpos));
    const store::DbRow header = report->header();
    const QString code = workCode(header);
    report->setDocumentName(QStringLiteral("POS ") + code);
    report->setPageHeader({code, {}, firmName(header)});
    // The footer labels the last revision, so this relies on the list holding at least one entry.
    report->revisions_ = store::PosRevisions::list(db, idpos);
    // For code "L42" the footer reads "POS - L42", the last revision's label, and the page counter
    // whose placeholders the report fills.
    report->setPageFooter({QStringLiteral("POS - ") + code,
                           store::PosRevisions::label(report->revisions_.constLast().number),
                           QStringLiteral("Pagina {page} di {pages}")});

    report->setSubReport(kContentsSlot, posreport::makeContents());
    report->setSubReport(kIntroductionSlot, posreport::makeIntroduction());

    // The firm part gets its own read of the cover rows and carries the emergency staff and
    // foremen in its own nested slots.
    std::unique_ptr<Report> firm = posreport::makeFirm(store::PosHeading::cover(db, idpos));
    firm->setSubReport(kEmergencyStaffSlot, posreport::makeEmergencyStaff(store::PosPeople::emergencyStaff(db, idpos)));
    firm->setSubReport(kForemenSlot, posreport::makeForemen(store::PosPeople::foremen(db, idpos)));
    report->setSubReport(kFirmSlot, std::move(firm));
    // The site data is loaded once and used by the site firm, emergency, duties, work period,
    // drawing and PSC parts.
    const store::PosSiteData site = store::PosSiteRecord::load(db, idpos);
    report->setSubReport(posreport::kSiteFirmSlot, posreport::makeSiteFirm(site, firmName(header)));
    report->setSubReport(posreport::kEmergencySlot, posreport::makeEmergency(site));

    // Each side gets activities and special risks read with the same side code, and the slot name
    // is passed along with them.
    report->setSubReport(
        kActivitiesSlot,
        posreport::makeActivities(kActivitiesSlot, kFirmSide, store::PosActivityRows::activities(db, idpos, kFirmSide),
                                  store::PosActivityRows::specialRisks(db, idpos, kFirmSide)));
    report->setSubReport(kSelfEmployedActivitiesSlot,
                         posreport::makeActivities(kSelfEmployedActivitiesSlot, kSelfEmployedSide,
                                                   store::PosActivityRows::activities(db, idpos, kSelfEmployedSide),
                                                   store::PosActivityRows::specialRisks(db, idpos, kSelfEmployedSide)));
    report->setSubReport(kWorkersSlot, posreport::makeWorkers(store::PosPeople::workers(db, idpos)));
    report->setSubReport(kSelfEmployedSlot, posreport::makeSelfEmployed(store::PosPeople::selfEmployed(db, idpos)));

    {
        // duties is a local so its two lists can be moved into makeDuties; the role duties come
        // from the site data.
        store::PrintDuties::Sheet duties = store::PrintDuties::printed(db, idpos);
        report->setSubReport(kDutiesSlot,
                             posreport::makeDuties(std::move(duties.roles), std::move(duties.duties), site.roleDuties));
    }

    report->setSubReport(kSiteActivitiesSlot,
                         posreport::makeSiteActivities(store::PosActivityRows::siteActivities(db, idpos)));
    report->setSubReport(posreport::kWorkPeriodSlot, posreport::makeWorkPeriod(site, dateCell(header, "Data_Inizio")));
    {
        // Without a stored drawing a null image and false are passed; isPdf tells makeDrawing the
        // stored data is a PDF.
        const auto drawing = store::PosSiteRecord::drawing(db, idpos);
        report->setSubReport(posreport::kDrawingSlot,
                             posreport::makeDrawing(site, drawing ? SiteDrawing::picture(drawing->data) : QImage(),
                                                    drawing && store::PosSiteRecord::isPdf(drawing->data)));
    }
    report->setSubReport(kEquipmentSlot, posreport::makeEquipment(store::PosListings::equipment(db, idpos)));
    report->setSubReport(kSubstancesSlot, posreport::makeSubstances(store::PosListings::substances(db, idpos)));
    {
        QHash<QString, QStringList> protectors;
        const QList<store::DbRow> noise = store::PosExposureRows::noise(db, idpos);
        for (const store::DbRow& row : noise) {
            const QString role = row.text(QStringLiteral("MANSIONE"));
            // Keys are lower-cased roles, so roles differing only in case share one entry and the
            // last one read replaces the others.
            protectors.insert(role.toLower(), store::PosExposureGroups::hearingProtectors(db, idpos, role));
        }
        report->setSubReport(kNoiseSlot, posreport::makeNoise(noise, store::PosExposureRows::noiseEntries(db, idpos),
                                                              std::move(protectors)));
    }
    // Only when vibrations are included are the vibration slot filled and the contents label
    // shown.
    if (options.includeVibrations) {
        report->setSubReport(kVibrationSlot,
                             posreport::makeVibrations(store::PosExposureRows::vibrations(db, idpos),
                                                       store::PosExposureRows::vibrationEntries(db, idpos)));
        Report* contents = report->subReport(kContentsSlot);
        contents->label(kVibrationLabel).visible = true;
        // Positions for the five labels below the vibration entry, in the order of
        // contentsLabelsBelowVibrations; both lists must keep the same length, since at(i) reads
        // both.
        const QList<int> tops{6236, 6661, 7087, 7512, 7937};
        for (int i = 0; i < contentsLabelsBelowVibrations().size(); ++i) {
            contents->label(contentsLabelsBelowVibrations().at(i)).top = tops.at(i);
        }
    }
    report->setSubReport(posreport::kPscSlot, posreport::makePsc(site));
    report->setSubReport(kCardsSlot, posreport::makeCards(store::PosRiskCards::linked(db, idpos),
                                                          store::RiskCardLibrary::phaseNames(db, idpos)));
    std::unique_ptr<Report> procedures = posreport::makeProcedures(store::PosListings::procedures(db, idpos));
    // The procedures part shows the heading row's procedure1 text in its label.
    procedures->label(kProceduresLabel).caption = cell(header, "procedure1");
    report->setSubReport(kProceduresSlot, std::move(procedures));
    report->setSubReport(kProtectionSlot, posreport::makeProtection(store::PosPeople::protection(db, idpos)));
    report->setSubReport(kTrainingSlot, posreport::makeTraining(store::PosPeople::training(db, idpos)));
    report->setSubReport(kAttachmentsSlot, posreport::makeAttachments(store::PosListings::attachments(db, idpos)));
    return report;
}

store::DbRow PosReport::header() const {
    // value(0) gives an empty row when the report has no rows.
    return rows().value(0);
}

// The cover, contents and introduction each start a page before the annex sections.
void PosReport::reportHeader(ReportComposer& c) {
    const store::DbRow row = header();
    composeCover(c, row);
    c.pageBreak();
    composeSlot(c, kContentsSlot);
    c.pageBreak();
    composeSlot(c, kIntroductionSlot);

    // Each letter of the annex starts a page, and so do the attachments.
    const auto section = [this, &c](const char* heading, const QStringList& slots) {
        c.pageBreak();
        c.heading(QString::fromUtf8(heading), 1);
        for (const QString& slot : slots) {
            composeSlot(c, slot);
        }
    };
    section("a) Dati identificativi dell'impresa esecutrice",
            {kFirmSlot, posreport::kSiteFirmSlot, posreport::kEmergencySlot, kActivitiesSlot,
             kSelfEmployedActivitiesSlot, kWorkersSlot, kSelfEmployedSlot});
    section("b) Mansioni inerenti la sicurezza", {kDutiesSlot});
    section("c) Attività di cantiere, modalità organizzative e turni di lavoro", {kSiteActivitiesSlot});
    // Section c) goes on after its slots: the organisation fields, the work period and the drawing
    // follow the site activities without a new page.
    composeOrganisation(c, row);
    composeSlot(c, posreport::kWorkPeriodSlot);
    composeSlot(c, posreport::kDrawingSlot);
    section("d) Opere provvisionali, macchine e impianti", {kEquipmentSlot});
    section("e) Sostanze e miscele pericolose", {kSubstancesSlot});
    // Noise and vibration share section f); the vibration slot is filled only when vibrations were
    // included.
    section("f) Esito della valutazione del rumore", {kNoiseSlot, kVibrationSlot});
    section("g) Misure preventive e protettive", {posreport::kPscSlot, kCardsSlot});
    section("h) Procedure complementari e di dettaglio", {kProceduresSlot});
    section("i) Dispositivi di protezione individuale", {kProtectionSlot});
    section("l) Informazione e formazione dei lavoratori", {kTrainingSlot});
    section("Allegati", {kAttachmentsSlot});
}

// The cover fits on one page with the logo and long texts: two boxes, the revisions and the signatures.
void PosReport::composeCover(ReportComposer& c, const store::DbRow& row) {
    // image() tells whether a logo was drawn; a drawn logo takes the place of most of the top
    // spacing, 4 against 16.
    if (c.image(image(kLogo), QSizeF(70, 28), Qt::AlignHCenter)) {
        c.spacing(4);
    } else {
        c.spacing(16);
    }
    c.paragraph(QStringLiteral("PIANO OPERATIVO DI SICUREZZA"), TextStyle::Title, Qt::AlignHCenter);
    c.paragraph(QStringLiteral("(D.Lgs. 81/2008, art. 89 c. 1 lett. h e Allegato XV, punto 3.2.1)"),
                TextStyle::Subtitle, Qt::AlignHCenter);
    c.spacing(4);

    c.beginBox(QStringLiteral("Impresa esecutrice"));
    c.fields({{QStringLiteral("Ragione sociale"), orNotGiven(firmName(row))},
              {QStringLiteral("Sede legale"), orNotGiven(address(cell(row, "VIA"), cell(row, "CAP"),
                                                                 cell(row, "COD_COMUNE"), cell(row, "COD_PROVINCIA")))},
              {QStringLiteral("Partita IVA"), orNotGiven(cell(row, "PART_IVA"))}});
    c.endBox();

    c.beginBox(QStringLiteral("Committente, lavoro e cantiere"));
    // The client's registry name first, else the committente text of the POS row.
    const QString client =
        cell(row, "CLIENTE_RAG_SOCIALE").isEmpty() ? cell(row, "committente") : cell(row, "CLIENTE_RAG_SOCIALE");
    QList<Field> work{{QStringLiteral("Committente"), orNotGiven(client)}};
    const QString clientAddress = address(cell(row, "CLIENTE_VIA"), cell(row, "CLIENTE_CAP"),
                                          cell(row, "CLIENTE_COMUNE"), cell(row, "CLIENTE_PROVINCIA"));
    // The client's address line is shown only when address() builds a non-empty text.
    if (!clientAddress.isEmpty()) {
        work.append({QStringLiteral("Sede del committente"), clientAddress});
    }
    work.append({QStringLiteral("Codice lavoro"), orNotGiven(workCode(row))});
    work.append({QStringLiteral("Descrizione"), orNotGiven(cell(row, "Descrizione"))});
    // The object of the works is left out when empty, instead of printing "non indicato".
    if (!cell(row, "Oggetto").isEmpty()) {
        work.append({QStringLiteral("Oggetto dei lavori"), cell(row, "Oggetto")});
    }
    work.append(
        {QStringLiteral("Indirizzo del cantiere"), orNotGiven(address(cell(row, "Indirizzo"), cell(row, "CANTIERE_CAP"),
                                                                      cell(row, "Comune"), cell(row, "Provincia")))});
    work.append({QStringLiteral("Data di inizio dei lavori"), orNotGiven(dateCell(row, "Data_Inizio"))});
    work.append({QStringLiteral("Data di redazione del POS"), orNotGiven(dateCell(row, "DataR"))});
    c.fields(work);
    c.endBox();

    // Every issue of the document, from the first.
    QList<QStringList> revisions;
    // One row per revision in list order; an invalid date prints as an empty cell.
    for (const store::PosRevision& revision : revisions_) {
        revisions.append({store::PosRevisions::label(revision.number),
                          revision.date.isValid() ? revision.date.toString(QStringLiteral("dd/MM/yyyy")) : QString(),
                          revision.description, revision.author});
    }
    c.table({{QStringLiteral("Revisione"), 14},
             {QStringLiteral("Data"), 15},
             {QStringLiteral("Descrizione"), 45},
             {QStringLiteral("Redatta da"), 26}},
            revisions);

    const QString signature = QStringLiteral("\n");  // room to sign
    // Each signer row takes the name from the heading row and leaves a line break of room to sign.
    c.table({{QStringLiteral("Figura"), 46}, {QStringLiteral("Nominativo"), 28}, {QStringLiteral("Firma"), 26}},
            {{QStringLiteral("Datore di lavoro"), cell(row, "Titolare"), signature},
             {QStringLiteral("Responsabile del servizio di prevenzione e protezione (RSPP)"), cell(row, "POS_RSPP"),
              signature},
             {QStringLiteral("Rappresentante dei lavoratori per la sicurezza (RLS), per presa visione"),
              cell(row, "POS_RLS"), signature},
             {QStringLiteral("Medico competente"), cell(row, "POS_MEDICO"), signature}},
            TableOptions{true, false, true});
}

void PosReport::composeOrganisation(ReportComposer& c, const store::DbRow& row) {
    c.heading(QStringLiteral("Modalità organizzative e turni di lavoro"), 2);
    QList<Field> fields;
    const QList<std::pair<const char*, QString>> shifts{{"Turno1", QStringLiteral("Primo turno")},
                                                        {"Turno2", QStringLiteral("Secondo turno")},
                                                        {"Turno3", QStringLiteral("Terzo turno")},
                                                        {"Turnon", QStringLiteral("Turno notturno")}};
    for (const auto& [column, title] : shifts) {
        const QString text = shift(row, column);
        // The first shift always gets a row, as "non indicato" when empty; later shifts get one
        // only when they have text, e.g. Turno1 empty and Turno3 set gives Primo turno "non
        // indicato" and Terzo turno.
        if (!text.isEmpty() || fields.isEmpty()) {
            fields.append({title, orNotGiven(text)});
        }
    }
    fields.append({QStringLiteral("Telefono e fax del cantiere"), orNotGiven(cell(row, "Telefono"))});
    fields.append({QStringLiteral("Coordinatore per la sicurezza in fase di progettazione"),
                   orNotGiven(cell(row, "Coordinatore"))});
    fields.append({QStringLiteral("Coordinatore per la sicurezza in fase di esecuzione"),
                   orNotGiven(cell(row, "CoordinatoreE"))});
    c.paragraph(
        QStringLiteral("Turni di lavoro dell'impresa in questo cantiere, recapito del cantiere e "
                       "coordinatori per la sicurezza nominati dal committente."));
    c.fields(fields);
}

}  // namespace output
