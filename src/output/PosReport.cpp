#include "output/PosReport.h"

#include "output/PosReportSections.h"
#include "output/PosSiteSections.h"
#include "output/PrintDuties.h"
#include "output/ReportComposer.h"
#include "output/SiteDrawing.h"
#include "store/Database.h"
#include "store/PosExposureGroups.h"
#include "store/PosRevisions.h"
#include "store/PosSiteData.h"
#include "store/RiskCardLibrary.h"
#include "store/Transaction.h"

namespace output {

using posreport::address;
using posreport::cell;
using posreport::dateCell;
using posreport::joined;

namespace {

// The POS with its firm, client and work. The firm's columns come first, so a name that the four
// tables share reads as the firm's; the client's, the POS's and the site's own are aliased. One row
// per POS: the document has one cover.
#define POS_HEADER_COLUMNS                                                                                         \
    "SELECT A.*, C.*, P.*, G.*, C.RAG_SOCIALE AS CLIENTE_RAG_SOCIALE, C.VIA AS CLIENTE_VIA, "                      \
    "C.CAP AS CLIENTE_CAP, C.COD_COMUNE AS CLIENTE_COMUNE, C.COD_PROVINCIA AS CLIENTE_PROVINCIA, "                 \
    "C.PART_IVA AS CLIENTE_PART_IVA, C.COD_FISCALE AS CLIENTE_COD_FISCALE, P.RSPP AS POS_RSPP, P.Rls AS POS_RLS, " \
    "P.Medico AS POS_MEDICO, P.Istat AS POS_ISTAT, G.CAP AS CANTIERE_CAP"
#define POS_HEADER_TABLES                                                                                        \
    " FROM POS P LEFT JOIN ANAAZIENDE A ON P.azienda = A.RAG_SOCIALE LEFT JOIN ANACLIENTI C ON P.committente = " \
    "C.RAG_SOCIALE LEFT JOIN generali G ON G.Cod_Lavoro = P.pos"

const char* const kHeaderWithDirector = POS_HEADER_COLUMNS
    ", W.COGNOME, W.NOME, D.COD_Q" POS_HEADER_TABLES
    " INNER JOIN POS_DIPENDENTI D ON D.ID_POS = P.idpos INNER JOIN ANAPERSONALE W ON W.CODICE_PERS = D.CODICE_PERS "
    "WHERE P.idpos = ? AND D.COD_Q = ? ORDER BY D.ID LIMIT 1";
const char* const kHeader = POS_HEADER_COLUMNS POS_HEADER_TABLES " WHERE P.idpos = ? LIMIT 1";

#undef POS_HEADER_COLUMNS
#undef POS_HEADER_TABLES

const char* const kSiteDirector = "Preposto A - Direttore di Cantiere";

const char* const kEmergencyStaff =
    "SELECT E.*, W.COGNOME, W.NOME, W.MATRICOLA FROM POS_ADDETTI E "
    "INNER JOIN ANAPERSONALE W ON W.CODICE_PERS = E.CODICE_PERS WHERE E.id_pos = ? ORDER BY E.Cod_I, E.ID";
const char* const kForemen =
    "SELECT W.MATRICOLA, W.COGNOME, W.NOME, D.COD_Q FROM POS_DIPENDENTI D "
    "INNER JOIN ANAPERSONALE W ON W.CODICE_PERS = D.CODICE_PERS WHERE D.ID_POS = ? AND D.COD_Q LIKE ? ORDER BY D.ID";
const char* const kActivities =
    "SELECT T.ATTIVITA, T.COD_AT, A.NUM, A.ID_POS, A.ID FROM POS_ATTIVITA A "
    "INNER JOIN ATTIVITA T ON T.ID = A.ID_ATTIVITA WHERE A.ID_POS = ? AND T.COD_AT = ? ORDER BY A.NUM";
const char* const kSpecialRisks = "SELECT * FROM POS_ATTIVITA_RISCHIO WHERE ID_POS = ? AND cod_at = ? ORDER BY id";
const char* const kWorkers =
    "SELECT W.MATRICOLA, W.COGNOME, W.NOME, D.* FROM POS_DIPENDENTI D "
    "INNER JOIN ANAPERSONALE W ON W.CODICE_PERS = D.CODICE_PERS WHERE D.ID_POS = ? ORDER BY W.MATRICOLA";
const char* const kSelfEmployed =
    "SELECT A.RAG_SOCIALE, F.qualifica, F.PART_IVA, A.ID_POS FROM POS_AUTONOMI A "
    "INNER JOIN ANAFORNITORI F ON F.RAG_SOCIALE = A.RAG_SOCIALE WHERE A.ID_POS = ? ORDER BY A.RAG_SOCIALE";
// The job roles in the order their duties were written.
const char* const kDutyRoles = "SELECT Qualifica FROM MANSIONI_STAMPA GROUP BY Qualifica ORDER BY min(rowid)";
const char* const kDuties = "SELECT cognomenome, Qualifica, Descrizione FROM MANSIONI_STAMPA ORDER BY rowid";
const char* const kSiteActivities =
    "SELECT S.ID, T.Tipo, T.Attivita, S.ID_POS FROM POS_ATTIVITA_CANTIERE S "
    "INNER JOIN ATTIVITA_CANTIERE T ON T.id = S.ID_ATTIVITA WHERE S.ID_POS = ? ORDER BY T.Tipo, T.Attivita";
const char* const kEquipment =
    "SELECT T.ATTREZZATURA, T.MARCA, T.MODELLO, T.COD_A, T.tipologia, E.IDPOS, E.ID FROM POS_ATTREZZATURE E "
    "INNER JOIN ATTREZZATURE T ON T.id_a = E.id_a WHERE E.IDPOS = ? "
    "ORDER BY T.COD_A, T.ATTREZZATURA, T.MARCA, T.MODELLO";
// A substance without phrases still gives one row.
// With its CLP label, DPI, data sheet and the POS's work phases that use it.
const char* const kSubstances =
    "SELECT S.ID_S, S.SOSTANZA, S.tipologia, S.PRODUTTORE, S.PITTOGRAMMI, S.AVVERTENZA, S.DPI, S.SCHEDA_SICUREZZA, "
    "(SELECT group_concat(A.NUM || ' - ' || T.ATTIVITA, '; ') FROM POS_SOSTANZEPER_FASI X "
    "INNER JOIN POS_ATTIVITA A ON A.ID = X.ID_ATTIVITA INNER JOIN ATTIVITA T ON T.ID = A.ID_ATTIVITA "
    "WHERE X.ID_POS = P.ID_POS AND X.id_S = P.id_S) AS FASI, F.TIPO_F, F.COD_F, F.DESCRIZIONE "
    "FROM POS_SOSTANZEPER P INNER JOIN SOSTANZEPER S ON S.ID_S = P.id_S LEFT JOIN SOSTANZEPER_FRASI L ON "
    "L.ID_S = S.ID_S LEFT JOIN FRASI_RISCHIO F ON F.ID_F = L.ID_F WHERE P.ID_POS = ? "
    "ORDER BY S.SOSTANZA, S.tipologia, S.ID_S, F.TIPO_F, F.COD_F, F.ID_F";
const char* const kNoise =
    "SELECT A.MANSIONE, A.FASCIA, A.LEX_8H, A.PICCO, P.Rischio_rumore, P.Rischio_data FROM POS_ACUSTICA A "
    "INNER JOIN POS P ON P.idpos = A.ID_POS WHERE A.ID_POS = ? ORDER BY A.id";
const char* const kNoiseEntries =
    "SELECT MANSIONE, DESCRIZIONE, LAEQ, ORE, PICCO FROM POS_ACUSTICA_VOCI WHERE ID_POS = ? ORDER BY ID";
const char* const kVibrations =
    "SELECT V.MANSIONE, V.FASCIA_B, V.FASCIA_A, V.A8_HAV, V.A8_WBV, P.Rischio_vibrazione, P.Rischio_vibrazione_data "
    "FROM POS_vibrazioni V INNER JOIN POS P ON P.idpos = V.ID_POS WHERE V.ID_POS = ? ORDER BY V.id";
const char* const kVibrationEntries =
    "SELECT MANSIONE, SISTEMA, DESCRIZIONE, AHV, AWX, AWY, AWZ, ORE FROM POS_VIBRAZIONI_VOCI WHERE ID_POS = ? "
    "ORDER BY ID";
const char* const kCards =
    "SELECT S.ID, S.NUM_S, S.Scheda, L.ID_POS, L.Lavorazioni FROM POS_SCHEDE_LAVORAZIONI L "
    "INNER JOIN SCHEDE S ON S.ID = L.ID_SCHEDA WHERE L.ID_POS = ? ORDER BY S.NUM_S";
const char* const kProcedures =
    "SELECT R.Tipo, R.\"procedure\", P.ID_POS, P.ID FROM POS_PROCEDURE P "
    "INNER JOIN \"PROCEDURE\" R ON R.id = P.ID_PROCEDURA WHERE P.ID_POS = ? ORDER BY R.Tipo, R.\"procedure\"";
const char* const kProtection =
    "SELECT D.ID_POS, D.CODICE_PERS, W.COGNOME, W.NOME, D.COD_Q, R.ID, R.DPI, R.PROTEZIONE, R.USO, R.DATA_dpi "
    "FROM POS_DIPENDENTI D INNER JOIN ANAPERSONALE W ON W.CODICE_PERS = D.CODICE_PERS "
    "INNER JOIN PROTEZIONE R ON R.codice_pers = D.CODICE_PERS WHERE D.ID_POS = ? "
    "ORDER BY D.CODICE_PERS, R.ID, D.COD_Q";
const char* const kTraining =
    "SELECT D.CODICE_PERS, W.COGNOME, W.NOME, D.COD_Q, F.ID, F.Argomento, F.Contenuti, F.Abilitazione, "
    "F.data_corso FROM POS_DIPENDENTI D INNER JOIN ANAPERSONALE W ON W.CODICE_PERS = D.CODICE_PERS "
    "INNER JOIN FORMAZIONE F ON F.codice_pers = D.CODICE_PERS WHERE D.ID_POS = ? "
    "ORDER BY D.CODICE_PERS, F.ID, D.COD_Q";
// The chosen documents and the safety data sheets of the POS's substances, among the security documents.
const char* const kAttachments =
    "SELECT P.ID_POS AS ID_POS, P.ID AS ID, A.tipo AS tipo, A.Allegato AS Allegato, A.obbligatorio AS obbligatorio "
    "FROM POS_ALLEGATI P INNER JOIN ALLEGATI A ON A.ID = P.ID_ALLEGATO WHERE P.ID_POS = ?1 "
    "UNION ALL SELECT P.ID_POS, -S.ID_S, 'a', 'Scheda di dati di sicurezza: ' || TRIM(S.SOSTANZA) || "
    "COALESCE(' (' || NULLIF(TRIM(S.PRODUTTORE), '') || ')', ''), 0 "
    "FROM POS_SOSTANZEPER P INNER JOIN SOSTANZEPER S ON S.ID_S = P.id_S "
    "WHERE P.ID_POS = ?1 AND TRIM(COALESCE(S.SCHEDA_SICUREZZA, '')) <> '' ORDER BY tipo, Allegato";

constexpr int kFirmSide = 1;
constexpr int kSelfEmployedSide = 2;

QList<store::DbRow> readHeader(store::Database& db, qint64 idpos) {
    QList<store::DbRow> rows = db.select(kHeaderWithDirector, {idpos, QString::fromLatin1(kSiteDirector)});
    return rows.isEmpty() ? db.select(kHeader, {idpos}) : rows;
}

QString workCode(const store::DbRow& header) {
    const QString code = cell(header, "pos");
    return code.isEmpty() ? cell(header, "Cod_Lavoro") : code;
}

QString firmName(const store::DbRow& header) {
    const QString name = cell(header, "RAG_SOCIALE");
    return name.isEmpty() ? cell(header, "azienda") : name;
}

// A shift as the POS window stores it: empty, or the placeholder of a shift not worked.
QString shift(const store::DbRow& header, const char* column) {
    const QString text = cell(header, column);
    return text.contains(QLatin1String("--:--")) ? QString() : text;
}

QString orNotGiven(const QString& value) {
    return value.isEmpty() ? QStringLiteral("non indicato") : value;
}

}  // namespace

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

const QString PosReport::kLogo = QStringLiteral("Image1");
const QString PosReport::kProceduresLabel = QStringLiteral("Label179");
const QString PosReport::kVibrationLabel = QStringLiteral("Label94");

const QStringList& PosReport::slotNames() {
    static const QStringList names{
        kContentsSlot,   kIntroductionSlot, kFirmSlot,       kActivitiesSlot,     kSelfEmployedActivitiesSlot,
        kWorkersSlot,    kSelfEmployedSlot, kDutiesSlot,     kSiteActivitiesSlot, kEquipmentSlot,
        kSubstancesSlot, kNoiseSlot,        kVibrationSlot,  kCardsSlot,          kProceduresSlot,
        kProtectionSlot, kTrainingSlot,     kAttachmentsSlot};
    return names;
}

const QStringList& PosReport::contentsLabelsBelowVibrations() {
    static const QStringList names{QStringLiteral("Label85"), QStringLiteral("Label89"), QStringLiteral("Label90"),
                                   QStringLiteral("Label91"), QStringLiteral("Label92")};
    return names;
}

PosReport::PosReport() : Report(QStringLiteral("StampaPos")) {
    setPreviewCaption(QStringLiteral("Stampa POS"));
    setBandsOnFirstPage(false);
}

std::unique_ptr<PosReport> PosReport::forPos(store::Database& db, qint64 idpos, const PosReportOptions& options) {
    auto report = std::make_unique<PosReport>();
    report->setRows(readHeader(db, idpos));
    const store::DbRow header = report->header();
    const QString code = workCode(header);
    report->setDocumentName(QStringLiteral("POS ") + code);
    report->setPageHeader({code, {}, firmName(header)});
    report->revisions_ = store::PosRevisions::list(db, idpos);
    report->setPageFooter({QStringLiteral("POS - ") + code,
                           store::PosRevisions::label(report->revisions_.constLast().number),
                           QStringLiteral("Pagina {page} di {pages}")});

    report->setSubReport(kContentsSlot, posreport::makeContents());
    report->setSubReport(kIntroductionSlot, posreport::makeIntroduction());

    std::unique_ptr<Report> firm = posreport::makeFirm(readHeader(db, idpos));
    firm->setSubReport(kEmergencyStaffSlot, posreport::makeEmergencyStaff(db.select(kEmergencyStaff, {idpos})));
    firm->setSubReport(kForemenSlot, posreport::makeForemen(db.select(kForemen, {idpos, QStringLiteral("Preposto%")})));
    report->setSubReport(kFirmSlot, std::move(firm));
    const store::PosSiteData site = store::PosSiteRecord::load(db, idpos);
    report->setSubReport(posreport::kSiteFirmSlot, posreport::makeSiteFirm(site, firmName(header)));
    report->setSubReport(posreport::kEmergencySlot, posreport::makeEmergency(site));

    report->setSubReport(kActivitiesSlot, posreport::makeActivities(kActivitiesSlot, kFirmSide,
                                                                    db.select(kActivities, {idpos, kFirmSide}),
                                                                    db.select(kSpecialRisks, {idpos, kFirmSide})));
    report->setSubReport(kSelfEmployedActivitiesSlot,
                         posreport::makeActivities(kSelfEmployedActivitiesSlot, kSelfEmployedSide,
                                                   db.select(kActivities, {idpos, kSelfEmployedSide}),
                                                   db.select(kSpecialRisks, {idpos, kSelfEmployedSide})));
    report->setSubReport(kWorkersSlot, posreport::makeWorkers(db.select(kWorkers, {idpos})));
    report->setSubReport(kSelfEmployedSlot, posreport::makeSelfEmployed(db.select(kSelfEmployed, {idpos})));

    {
        // The scratch table is shared by every program on the data root: it is filled and read in
        // one transaction, so that another program's print cannot refill it in between.
        store::Transaction duties(db);
        PrintDuties::rebuild(db, idpos);
        report->setSubReport(kDutiesSlot,
                             posreport::makeDuties(db.select(kDutyRoles), db.select(kDuties), site.roleDuties));
        duties.commit();
    }

    report->setSubReport(kSiteActivitiesSlot, posreport::makeSiteActivities(db.select(kSiteActivities, {idpos})));
    report->setSubReport(posreport::kWorkPeriodSlot, posreport::makeWorkPeriod(site, dateCell(header, "Data_Inizio")));
    {
        const auto drawing = store::PosSiteRecord::drawing(db, idpos);
        report->setSubReport(posreport::kDrawingSlot,
                             posreport::makeDrawing(site, drawing ? SiteDrawing::picture(drawing->data) : QImage(),
                                                    drawing && store::PosSiteRecord::isPdf(drawing->data)));
    }
    report->setSubReport(kEquipmentSlot, posreport::makeEquipment(db.select(kEquipment, {idpos})));
    report->setSubReport(kSubstancesSlot, posreport::makeSubstances(db.select(kSubstances, {idpos})));
    {
        QHash<QString, QStringList> protectors;
        const QList<store::DbRow> noise = db.select(kNoise, {idpos});
        for (const store::DbRow& row : noise) {
            const QString role = row.text(QStringLiteral("MANSIONE"));
            protectors.insert(role.toLower(), store::PosExposureGroups::hearingProtectors(db, idpos, role));
        }
        report->setSubReport(kNoiseSlot,
                             posreport::makeNoise(noise, db.select(kNoiseEntries, {idpos}), std::move(protectors)));
    }
    if (options.includeVibrations) {
        report->setSubReport(kVibrationSlot, posreport::makeVibrations(db.select(kVibrations, {idpos}),
                                                                       db.select(kVibrationEntries, {idpos})));
        Report* contents = report->subReport(kContentsSlot);
        contents->label(kVibrationLabel).visible = true;
        const QList<int> tops{6236, 6661, 7087, 7512, 7937};
        for (int i = 0; i < contentsLabelsBelowVibrations().size(); ++i) {
            contents->label(contentsLabelsBelowVibrations().at(i)).top = tops.at(i);
        }
    }
    report->setSubReport(posreport::kPscSlot, posreport::makePsc(site));
    report->setSubReport(
        kCardsSlot, posreport::makeCards(db.select(kCards, {idpos}), store::RiskCardLibrary::phaseNames(db, idpos)));
    std::unique_ptr<Report> procedures = posreport::makeProcedures(db.select(kProcedures, {idpos}));
    procedures->label(kProceduresLabel).caption = cell(header, "procedure1");
    report->setSubReport(kProceduresSlot, std::move(procedures));
    report->setSubReport(kProtectionSlot, posreport::makeProtection(db.select(kProtection, {idpos})));
    report->setSubReport(kTrainingSlot, posreport::makeTraining(db.select(kTraining, {idpos})));
    report->setSubReport(kAttachmentsSlot, posreport::makeAttachments(db.select(kAttachments, {idpos})));
    return report;
}

store::DbRow PosReport::header() const {
    return rows().value(0);
}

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
    composeOrganisation(c, row);
    composeSlot(c, posreport::kWorkPeriodSlot);
    composeSlot(c, posreport::kDrawingSlot);
    section("d) Opere provvisionali, macchine e impianti", {kEquipmentSlot});
    section("e) Sostanze e miscele pericolose", {kSubstancesSlot});
    section("f) Esito della valutazione del rumore", {kNoiseSlot, kVibrationSlot});
    section("g) Misure preventive e protettive", {posreport::kPscSlot, kCardsSlot});
    section("h) Procedure complementari e di dettaglio", {kProceduresSlot});
    section("i) Dispositivi di protezione individuale", {kProtectionSlot});
    section("l) Informazione e formazione dei lavoratori", {kTrainingSlot});
    section("Allegati", {kAttachmentsSlot});
}

// The cover fits on one page with the logo and long texts: two boxes, the revisions and the signatures.
void PosReport::composeCover(ReportComposer& c, const store::DbRow& row) {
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
    const QString client =
        cell(row, "CLIENTE_RAG_SOCIALE").isEmpty() ? cell(row, "committente") : cell(row, "CLIENTE_RAG_SOCIALE");
    QList<Field> work{{QStringLiteral("Committente"), orNotGiven(client)}};
    const QString clientAddress = address(cell(row, "CLIENTE_VIA"), cell(row, "CLIENTE_CAP"),
                                          cell(row, "CLIENTE_COMUNE"), cell(row, "CLIENTE_PROVINCIA"));
    if (!clientAddress.isEmpty()) {
        work.append({QStringLiteral("Sede del committente"), clientAddress});
    }
    work.append({QStringLiteral("Codice lavoro"), orNotGiven(workCode(row))});
    work.append({QStringLiteral("Descrizione"), orNotGiven(cell(row, "Descrizione"))});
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
