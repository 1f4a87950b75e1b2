/*
 * Writes one complete POS and everything linked to it into a work database within a single
 * transaction, then returns its id with the texts a test can look for in windows or prints. The
 * SQL constants below carry all fixed column values. build() first reuses or adds the shared firm,
 * client and self-employed, creates the POS through store::PosRecord, and then adds workers,
 * teams, activities, equipment, substances, bands, cards, procedures and an attachment in that
 * order. Later steps read rows made by earlier ones, such as activity ids for the first card and
 * the POS roles for the noise bands.
 */
#include "PosFixture.h"

#include <QDate>

#include "store/Database.h"
#include "store/PosRecord.h"
#include "store/PrintDuties.h"
#include "store/RiskCardLibrary.h"
#include "store/Transaction.h"

namespace {

const char* const kFirmCount = "SELECT count(*) FROM ANAAZIENDE WHERE RAG_SOCIALE = ?";
// Only the firm name and the five people are placeholders; every other column has a fixed value.
// Doubled apostrophes inside the literals are SQL escapes for a single quote.
const char* const kAddFirm =
    "INSERT INTO ANAAZIENDE (RAG_SOCIALE, COD_LAVORI, COD_FISCALE, PART_IVA, Titolare, rapp_leg, Istat, RSPP, Rls, "
    "Medico, COD_PROVINCIA, COD_COMUNE, VIA, CAP, N_TEL_1, N_FAX_1, EMAIL_1, CCIAA, eliminato) "
    "VALUES (?, 'ES', '02345670402', '02345670402', ?, ?, '41.20.00', ?, ?, ?, 'FC', 'FORLI''', "
    "'Via dell''Artigianato 7', '47122', '0543 712345', '0543 712346', 'info@edilsantanna.it', 'FO-271828', 0)";
// The client's code feeds the general data; when the client is absent, the id of the new row is
// used instead.
const char* const kClientCode = "SELECT COD_CLI FROM ANACLIENTI WHERE RAG_SOCIALE = ?";
const char* const kAddClient =
    "INSERT INTO ANACLIENTI (RAG_SOCIALE, COD_FISCALE, PART_IVA, VIA, COD_COMUNE, COD_PROVINCIA, CAP, eliminato) "
    "VALUES (?, '00606620409', '00606620409', 'Piazza Aurelio Saffi 8', 'FORLI''', 'FC', '47121', 0)";
const char* const kSelfEmployedCount = "SELECT count(*) FROM ANAFORNITORI WHERE RAG_SOCIALE = ?";
const char* const kAddSelfEmployed =
    "INSERT INTO ANAFORNITORI (RAG_SOCIALE, qualifica, PART_IVA, COD_COMUNE, COD_PROVINCIA, eliminato) "
    "VALUES (?, 'Elettricista', '03456780405', 'CESENA', 'FC', 0)";
// The self-employed is linked to the POS by name, not by id.
const char* const kLinkSelfEmployed = "INSERT INTO POS_AUTONOMI (ID_POS, RAG_SOCIALE) VALUES (?, ?)";

// When several roles share a name, the one with the lowest id is chosen.
const char* const kRoleId = "SELECT ID_Q FROM QUALIFICA WHERE QUALIFICA = ? ORDER BY ID_Q LIMIT 1";
// Hiring and leaving dates are fixed and the same for every worker.
const char* const kAddWorker =
    "INSERT INTO ANAPERSONALE (MATRICOLA, COGNOME, NOME, ID_Q, DATA_ASSUNZIONE, DATA_CESSAZIONE) "
    "VALUES (?, ?, ?, ?, '2015-09-01', '2999-12-31')";
// COD_Q receives the role's text, not its id. The noise and vibration bands later read this text
// back.
const char* const kLinkWorker = "INSERT INTO POS_DIPENDENTI (ID_POS, CODICE_PERS, COD_Q) VALUES (?, ?, ?)";
const char* const kAddTeamMember = "INSERT INTO POS_ADDETTI (id_pos, CODICE_PERS, Cod_I) VALUES (?, ?, ?)";
const char* const kAddDpi =
    "INSERT INTO PROTEZIONE (codice_pers, DPI, PROTEZIONE, USO, data_dpi) VALUES (?, ?, ?, ?, '2024-01-15')";
const char* const kAddCourse =
    "INSERT INTO FORMAZIONE (codice_pers, Argomento, Contenuti, Abilitazione, data_corso) "
    "VALUES (?, ?, ?, ?, '2023-11-20')";
// Unlike kAddCourse, the date here is a parameter, so the team courses can be dated relative to
// the day the test runs.
const char* const kAddTeamCourse =
    "INSERT INTO FORMAZIONE (codice_pers, Argomento, Contenuti, Abilitazione, data_corso) "
    "VALUES (?, ?, 'Corso di formazione', 'Attestato di idoneità', ?)";

// The catalogue type and the number of activities are both parameters: type 1 for the firm with
// the requested count, type 2 with a limit of one for the self-employed.
const char* const kCatalogueActivities = "SELECT ID FROM ATTIVITA WHERE COD_AT = ? ORDER BY ID LIMIT ?";
const char* const kAddActivity = "INSERT INTO POS_ATTIVITA (ID_POS, ID_ATTIVITA, NUM) VALUES (?, ?, ?)";
// Sets the presente flag on one special-risk row of the POS, the row with cod_at 1 and num '1B'.
// That row is expected to exist already after PosRecord::create.
const char* const kMarkRisk =
    "UPDATE POS_ATTIVITA_RISCHIO SET presente = -1 WHERE ID_POS = ? AND cod_at = 1 AND num = '1B'";
// Copies every site activity of the two named types into the POS, in catalogue order.
const char* const kAddSiteActivities =
    "INSERT INTO POS_ATTIVITA_CANTIERE (ID_POS, ID_ATTIVITA) SELECT ?, id FROM ATTIVITA_CANTIERE "
    "WHERE Tipo IN ('Organizzazione del cantiere', 'Gestione delle emergenze') ORDER BY id";

const char* const kAddEquipment =
    "INSERT INTO ATTREZZATURE (Attrezzatura, Marca, Modello, Tipologia, COD_A) VALUES "
    "(?, ?, ?, ?, ?)";
const char* const kLinkEquipment = "INSERT INTO POS_ATTREZZATURE (IDPOS, id_a) VALUES (?, ?)";

const char* const kAddSubstance = "INSERT INTO SOSTANZEPER (SOSTANZA, tipologia, PRODUTTORE) VALUES (?, ?, ?)";
// Takes hazard phrases whose code compares as a string at or above 'H300'. Descriptions containing
// '<' or '...' are skipped.
const char* const kHazardPhrases =
    "SELECT ID_F, DESCRIZIONE FROM FRASI_RISCHIO WHERE TIPO_F LIKE 'Frasi H%' AND COD_F >= 'H300' "
    "AND DESCRIZIONE NOT LIKE '%<%' AND DESCRIZIONE NOT LIKE '%...%' ORDER BY ID_F";
const char* const kAddSubstancePhrase = "INSERT INTO SOSTANZEPER_FRASI (ID_S, ID_F) VALUES (?, ?)";
const char* const kLinkSubstance = "INSERT INTO POS_SOSTANZEPER (ID_POS, id_S) VALUES (?, ?)";

// Each role of the POS appears once, ordered by its first worker. With roles A, B, A, C this gives
// A, B, C.
const char* const kRolesOfPos = "SELECT COD_Q FROM POS_DIPENDENTI WHERE ID_POS = ? GROUP BY COD_Q ORDER BY min(ID)";
const char* const kAddNoise = "INSERT INTO POS_ACUSTICA (ID_POS, MANSIONE, FASCIA) VALUES (?, ?, ?)";
const char* const kAddVibration =
    "INSERT INTO POS_vibrazioni (ID_POS, MANSIONE, FASCIA_A, FASCIA_B) VALUES (?, ?, ?, ?)";

// First sets every card of the POS to kNone; afterwards only the cards picked by kLinkedCards get
// phases.
const char* const kLeaveCardsOut = "UPDATE POS_SCHEDE_LAVORAZIONI SET Lavorazioni = ? WHERE ID_POS = ?";
const char* const kLinkedCards =
    "SELECT L.ID_SCHEDA, S.Scheda FROM POS_SCHEDE_LAVORAZIONI L INNER JOIN SCHEDE S ON S.ID = L.ID_SCHEDA "
    "WHERE L.ID_POS = ? ORDER BY S.NUM_S LIMIT ?";

// PROCEDURE is quoted because it is an SQL keyword; the POS gets the two procedures with the
// lowest ids.
const char* const kAddProcedures =
    "INSERT INTO POS_PROCEDURE (ID_POS, ID_PROCEDURA) SELECT ?, id FROM \"PROCEDURE\" ORDER BY id LIMIT 2";
const char* const kAddOptionalAttachment =
    "INSERT INTO POS_ALLEGATI (ID_POS, ID_ALLEGATO) SELECT ?, ID FROM ALLEGATI WHERE obbligatorio = 0 "
    "ORDER BY ID LIMIT 1";

const QString kClient = QStringLiteral("Comune di Forlì");
const QString kSelfEmployed = QStringLiteral("Impianti Bellè di Gino Bellè");
const QString kRspp = QStringLiteral("Ing. Paolo Mancuso");
const QString kRls = QStringLiteral("Franco Bellò");
const QString kDoctor = QStringLiteral("Dott.ssa Lucia Ferrà");
const QString kDirector = QStringLiteral("Preposto A - Direttore di Cantiere");

struct Person {
    QString surname;
    QString name;
};

// Distinct names for up to a hundred workers; the first is "D'Amico Niccolò".
Person personAt(int i) {
    static const QStringList surnames{QStringLiteral("D'Amico"), QStringLiteral("Esposito"), QStringLiteral("Bianchi"),
                                      QStringLiteral("Romano"),  QStringLiteral("Colombo"),  QStringLiteral("Ricci"),
                                      QStringLiteral("Marino"),  QStringLiteral("Greco"),    QStringLiteral("Bruno"),
                                      QStringLiteral("Gallo")};
    static const QStringList names{QStringLiteral("Niccolò"), QStringLiteral("Gennaro"),  QStringLiteral("Luca"),
                                   QStringLiteral("Andrea"),  QStringLiteral("Mattia"),   QStringLiteral("Marco"),
                                   QStringLiteral("Ilario"),  QStringLiteral("Giovanni"), QStringLiteral("Raffaele"),
                                   QStringLiteral("Stefano")};
    const int n = static_cast<int>(surnames.size());
    // There are ten surnames and ten names. The surname index is i % 10 and the name index is (i %
    // 10 + i / 10) % 10, so the first hundred pairs are all distinct. For example, i = 10 gives
    // surname 0 with name 1, and i = 100 repeats i = 0.
    return {surnames.at(i % n), names.at((i + i / n) % n)};
}

QString roleAt(int i, bool withSiteDirector) {
    static const QStringList roles{QStringLiteral("Preposto B - Capocantiere"),
                                   QStringLiteral("Operaio Specializzato Muratore"),
                                   QStringLiteral("Operaio Qualificato Carpentiere"), QStringLiteral("Manovale Edile"),
                                   QStringLiteral("Ferraiolo")};
    // Only worker 0 can be the site director. Other workers cycle through the five roles, so
    // without a director workers 0 and 5 share the first role.
    if (i == 0) {
        return withSiteDirector ? kDirector : roles.first();
    }
    return roles.at(i % roles.size());
}

QString substanceAt(int i) {
    static const QStringList names{QStringLiteral("Cemento Portland"), QStringLiteral("Disarmante per casseri"),
                                   QStringLiteral("Primer bituminoso"), QStringLiteral("Malta cementizia premiscelata"),
                                   QStringLiteral("Sigillante siliconico")};
    const QString name = names.at(i % names.size());
    // The first five substances take the plain names. Later ones add a counter: i = 5 gives the
    // first name with " n. 2", and i = 12 gives the third name with " n. 3".
    return i < names.size() ? name : QStringLiteral("%1 n. %2").arg(name).arg(i / names.size() + 1);
}

}  // namespace

const QString PosFixture::kFirm = QStringLiteral("Edil Sant'Anna S.r.l.");

// Builds with default Options.
PosFixture PosFixture::build(store::Database& db) {
    return build(db, Options{});
}

PosFixture PosFixture::build(store::Database& db, const Options& options) {
    PosFixture fixture;
    fixture.workCode = options.workCode;
    // Every insert below runs inside this transaction. The commit at the end is reached only after
    // all statements have run without throwing.
    store::Transaction transaction(db);

    // The firm is added only when no firm with its name exists, so repeated builds in one database
    // share it.
    if (db.scalar(kFirmCount, {kFirm}).toInt() == 0) {
        db.execute(kAddFirm, {kFirm, QStringLiteral("Maria Teresa Cantù"), QStringLiteral("Maria Teresa Cantù"), kRspp,
                              kRls, kDoctor});
    }
    QVariant clientCode = db.scalar(kClientCode, {kClient});
    // An invalid value from the lookup is taken as "no client yet".
    if (!clientCode.isValid()) {
        db.execute(kAddClient, {kClient});
        clientCode = db.lastInsertId();
    }

    store::PosGeneralData data;
    data.firmName = kFirm;
    data.clientName = kClient;
    data.clientCode = clientCode;
    data.description = QStringLiteral("Ristrutturazione della scuola primaria");
    data.object = QStringLiteral("Rifacimento della copertura e adeguamento sismico dell'edificio scolastico");
    data.address = QStringLiteral("Via Giosuè Carducci 12");
    data.postalCode = QStringLiteral("47121");
    data.comune = QStringLiteral("FORLI'");
    data.province = QStringLiteral("FC");
    data.startDate = QDate(2024, 3, 4);
    data.draftedDate = QDate(2024, 2, 20);
    data.phone = QStringLiteral("0543 998877");
    data.designCoordinator = QStringLiteral("Arch. Chiara Donà");
    data.executionCoordinator = QStringLiteral("Geom. Sergio Pellè");
    data.istat = QStringLiteral("41.20.00");
    data.rls = kRls;
    data.rspp = kRspp;
    data.doctor = kDoctor;
    data.shift1 = store::PosRecord::kDefaultFirstShift;
    data.proceduresOption = 5;
    data.noiseAssessor = kRspp;
    data.noiseDate = QDate(2024, 2, 12);
    if (options.withVibrations) {
        data.vibrationAssessor = kRspp;
        data.vibrationDate = QDate(2024, 2, 13);
    }
    // The POS as the POS window creates it: special risks, default cards, mandatory attachments.
    fixture.idpos = store::PosRecord::create(db, options.workCode, data);
    // After create, the same general data is saved under the same work code.
    store::PosRecord::save(db, options.workCode, data);
    const qint64 idpos = fixture.idpos;

    // Workers, each with DPI and a course; the first ones form the emergency teams.
    QList<qint64> codes;
    // Each worker gets a personnel row, a link to the POS with his role, three DPI and one course.
    // Their codes are kept for the emergency teams.
    for (int i = 0; i < options.workers; ++i) {
        const Person person = personAt(i);
        const QString role = roleAt(i, options.withSiteDirector);
        // The matricola is the 1-based index padded to three digits, so i = 0 gives "M001" and i =
        // 41 gives "M042". The role id is looked up by the role's name.
        db.execute(kAddWorker, {QStringLiteral("M%1").arg(i + 1, 3, 10, QLatin1Char('0')), person.surname, person.name,
                                db.scalar(kRoleId, {role})});
        const qint64 code = db.lastInsertId();
        codes.append(code);
        db.execute(kLinkWorker, {idpos, code, role});
        fixture.workers.append(person.surname + QLatin1Char(' ') + person.name);
        // The first worker's display name becomes the site director only when Options asks for
        // one; otherwise siteDirector stays empty.
        if (i == 0 && options.withSiteDirector) {
            fixture.siteDirector = fixture.workers.last();
        }
        db.execute(kAddDpi, {code, QStringLiteral("Elmetto di protezione"), QStringLiteral("Protezione del capo"),
                             QStringLiteral("Da indossare in tutte le aree di cantiere.\nUNI EN 397.")});
        db.execute(kAddDpi, {code, QStringLiteral("Calzature di sicurezza S3"), QStringLiteral("Protezione dei piedi"),
                             QStringLiteral("Sempre, in cantiere.")});
        db.execute(kAddDpi, {code, QStringLiteral("Otoprotettori a cuffia"), QStringLiteral("Protezione dell'udito"),
                             QStringLiteral("Nelle lavorazioni rumorose.\nUNI EN 352-1.")});
        db.execute(kAddCourse, {code, QStringLiteral("Formazione specifica dei lavoratori, rischio alto"),
                                QStringLiteral("Corso di 12 ore, art. 37"), QStringLiteral("Attestato di frequenza")});
    }
    // These texts are the second DPI and the course that the loop handed to every worker. With
    // zero workers, they name items that nobody received.
    fixture.dpi = QStringLiteral("Calzature di sicurezza S3");
    fixture.course = QStringLiteral("Formazione specifica dei lavoratori, rischio alto");
    if (!codes.isEmpty()) {
        db.execute(kAddTeamMember, {idpos, codes.at(0), QStringLiteral("Addetti SPP")});
        // The modulo lets the teams work with fewer than three workers. With one worker, all three
        // teams go to worker 0. With two, the fire team goes to worker 1 and the first-aid team to
        // worker 0.
        db.execute(kAddTeamMember,
                   {idpos, codes.at(1 % codes.size()), QString::fromLatin1(store::PrintDuties::kFireTeam)});
        db.execute(kAddTeamMember,
                   {idpos, codes.at(2 % codes.size()), QString::fromLatin1(store::PrintDuties::kFirstAidTeam)});
        // Each team member holds the course of his team, attended half a year ago.
        const QDate attended = QDate::currentDate().addMonths(-6);
        // The team course goes to the same worker as the team. Its date is six months before the
        // run date, so it depends on when the test runs.
        db.execute(kAddTeamCourse,
                   {codes.at(1 % codes.size()), QStringLiteral("Addetto antincendio livello 2"), attended});
        db.execute(kAddTeamCourse,
                   {codes.at(2 % codes.size()), QStringLiteral("Addetto primo soccorso gruppi B e C"), attended});
    }

    // Like the firm, the self-employed is shared by every POS in the database, but it is linked to
    // each POS built.
    if (db.scalar(kSelfEmployedCount, {kSelfEmployed}).toInt() == 0) {
        db.execute(kAddSelfEmployed, {kSelfEmployed});
    }
    db.execute(kLinkSelfEmployed, {idpos, kSelfEmployed});

    // Activities of the firm ("1", "2", ...) with a special risk, and one of the self-employed ("a").
    QList<qint64> activityIds;
    // Firm activities are numbered "1", "2", ... in catalogue order. activityIds keeps the ids of
    // the new POS_ATTIVITA rows, not the catalogue ids.
    int number = 0;
    for (const store::DbRow& row : db.select(kCatalogueActivities, {1, options.activities})) {
        db.execute(kAddActivity, {idpos, row.integer(QStringLiteral("ID")), QString::number(++number)});
        activityIds.append(db.lastInsertId());
    }
    // A single type-2 catalogue activity is added for the self-employed, numbered "a".
    for (const store::DbRow& row : db.select(kCatalogueActivities, {2, 1})) {
        db.execute(kAddActivity, {idpos, row.integer(QStringLiteral("ID")), QStringLiteral("a")});
    }
    db.execute(kMarkRisk, {idpos});
    db.execute(kAddSiteActivities, {idpos});

    // Each entry gives name, maker, model, type and group code. Each build inserts new catalogue
    // rows and links them, so repeated builds add duplicates to ATTREZZATURE.
    const QList<std::tuple<QString, QString, QString, QString, int>> equipment{
        {QStringLiteral("Ponteggio metallico fisso a telai prefabbricati"), QStringLiteral("Ponteggi Emiliani"),
         QStringLiteral("Aut. Min. 15/2019"), QStringLiteral("Ponteggio"), 1},
        {QStringLiteral("Betoniera a bicchiere"), QStringLiteral("Officine Rubicone"), QStringLiteral("BT 350"),
         QStringLiteral("Attrezzatura"), 2},
        {QStringLiteral("Autogrù"), QStringLiteral("Sollevamenti Romagna"), QStringLiteral("FC 123 AB"),
         QStringLiteral("Mezzo di sollevamento"), 4},
        {QStringLiteral("Impianto elettrico di cantiere"), QStringLiteral("Quadri Bellè"), QStringLiteral("ASC 63A"),
         QStringLiteral("Impianto"), 5}};
    for (const auto& [name, maker, model, kind, group] : equipment) {
        db.execute(kAddEquipment, {name, maker, model, kind, group});
        db.execute(kLinkEquipment, {idpos, db.lastInsertId()});
    }

    // The phrase list is read once and shared by all substances.
    const QList<store::DbRow> phrases = db.select(kHazardPhrases);
    for (int i = 0; i < options.substances; ++i) {
        db.execute(kAddSubstance, {substanceAt(i), QStringLiteral("Preparato"), QStringLiteral("Chimica Sant'Agata")});
        const qint64 substance = db.lastInsertId();
        // With no matching phrases, the substances get none and fixture.phrase stays empty.
        for (int p = 0; p < options.phrasesPerSubstance && !phrases.isEmpty(); ++p) {
            // Substance i starts at phrase 3 * i. With three phrases each, substance 0 takes 0 to
            // 2 and substance 1 takes 3 to 5. The index wraps at the end of the list, and more
            // than three phrases per substance makes neighbouring substances overlap.
            const store::DbRow& phrase = phrases.at((i * 3 + p) % phrases.size());
            db.execute(kAddSubstancePhrase, {substance, phrase.integer(QStringLiteral("ID_F"))});
            // The first phrase of substance 0 is the one reported in fixture.phrase.
            if (i == 0 && p == 0) {
                fixture.phrase = phrase.text(QStringLiteral("DESCRIZIONE"));
            }
        }
        db.execute(kLinkSubstance, {idpos, substance});
    }

    // A noise band, and vibration bands, for every job role of the POS.
    const QStringList bands{QStringLiteral("Fascia1 - Basso"), QStringLiteral("Fascia2 - Medio"),
                            QStringLiteral("Fascia3 - Alto")};
    int band = 0;
    // Bands cycle over the roles in kRolesOfPos order: roles 0, 1, 2 get bands 1, 2, 3, and role 3
    // gets band 1 again.
    for (const store::DbRow& row : db.select(kRolesOfPos, {idpos})) {
        const QString role = row.text(QStringLiteral("COD_Q"));
        db.execute(kAddNoise, {idpos, role, bands.at(band % bands.size())});
        if (options.withVibrations) {
            // The first vibration band follows the noise band; the second is always the lowest
            // band.
            db.execute(kAddVibration, {idpos, role, bands.at(band % bands.size()), bands.first()});
        }
        ++band;
    }

    // The first cards of the library concern the work; the first of them only the first activity.
    db.execute(kLeaveCardsOut, {store::RiskCardLibrary::kNone, idpos});
    // Only the first options.cards linked cards, ordered by NUM_S, get phases; the rest keep
    // kNone.
    for (const store::DbRow& card : db.select(kLinkedCards, {idpos, options.cards})) {
        const qint64 id = card.integer(QStringLiteral("ID_SCHEDA"));
        // The empty cards list marks the first card. It is tied to activity "1" alone, unless
        // there are no activities, in which case it gets kAll like the others.
        if (fixture.cards.isEmpty() && !activityIds.isEmpty()) {
            store::RiskCardLibrary::setPhases(db, idpos, id, QStringLiteral("1"), {activityIds.first()});
        } else {
            store::RiskCardLibrary::setPhases(db, idpos, id, store::RiskCardLibrary::kAll);
        }
        fixture.cards.append(card.text(QStringLiteral("Scheda")));
    }

    db.execute(kAddProcedures, {idpos});
    // Adds only the optional attachment with the lowest id.
    db.execute(kAddOptionalAttachment, {idpos});
    transaction.commit();
    return fixture;
}
