/*
 * Builds the sub-reports that fill the slots of the printed POS: one factory per part, each
 * returning a Report with its rows already set. Most parts are GroupedSection instances. Their
 * reportHeader prints a heading, a lead hook and either an intro or an empty-rows sentence. Rows
 * are then collected group by group into pending_, and each collected group is handed to a group
 * function that prints it. A few parts subclass Report directly because they need their own logic.
 * Those are the contents, the premise, the firm with its nested staff and foremen slots, the
 * activity containers, and the duties. The duties part regroups its job roles in reportStart and
 * refills two reused sub-reports before composing each group.
 */
#include "output/PosReportSections.h"

#include <QImage>
#include <QLocale>
#include <QSet>
#include <algorithm>

#include "output/PosReport.h"
#include "store/NoiseExposure.h"
#include "store/PhraseGap.h"
#include "store/PrintDuties.h"
#include "store/RiskCardLibrary.h"
#include "store/VibrationExposure.h"

namespace output::posreport {

// Every printed value goes through here, so all texts are trimmed. A row with no columns at all,
// such as a default-constructed one, gives an empty text instead of a column lookup.
QString cell(const store::DbRow& row, const char* column) {
    if (row.columnCount() == 0) {
        return {};
    }
    return row.text(QString::fromLatin1(column)).trimmed();
}

// Prints a two-digit day and month and a four-digit year separated by slashes. A missing or
// invalid date gives an empty text, which callers print as an empty cell.
QString dateCell(const store::DbRow& row, const char* column) {
    if (row.columnCount() == 0) {
        return {};
    }
    const QDate date = row.date(QString::fromLatin1(column));
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Each part is trimmed and blank parts are dropped before joining, so no doubled or dangling
// separators appear. For example, {" A ", "  ", "B"} joined with " - " gives "A - B", and a list
// of blanks gives an empty text.
QString joined(const QStringList& parts, const QString& separator) {
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty()) {
            kept.append(part.trimmed());
        }
    }
    return kept.join(separator);
}

// Builds street, postal code, town and province into one line, leaving out whatever is blank. For
// example, street "Via Roma 1", code "00100", town "Roma" and province "RM" give place "00100
// Roma", then "00100 Roma (RM)", and finally the street and that text joined with joined's default
// separator. A blank province adds no empty parentheses.
QString address(const QString& street, const QString& postalCode, const QString& town, const QString& province) {
    const QString place = joined({postalCode, town}, QStringLiteral(" "));
    const QString withProvince =
        province.trimmed().isEmpty() ? place : joined({place, QStringLiteral("(%1)").arg(province.trimmed())}, " ");
    return joined({street, withProvince});
}

// ---- grouped parts ---------------------------------------------------------------------------

GroupedSection::GroupedSection(const QString& name, SectionTexts texts, GroupFn group, KeyFn key)
    : Report(name), texts_(std::move(texts)), group_(std::move(group)), key_(std::move(key)) {}

// Opens the part: an optional level-2 heading, then the lead() hook, then one sentence. With no
// rows, the sentence is the empty text, and only when saysWhenEmpty() allows it. With rows, the
// sentence is the intro. The groups themselves print afterwards, through groupFooter.
void GroupedSection::reportHeader(ReportComposer& c) {
    if (!texts_.heading.isEmpty()) {
        c.heading(texts_.heading, 2);
    }
    lead(c);
    if (rows().isEmpty()) {
        if (saysWhenEmpty() && !texts_.empty.isEmpty()) {
            c.paragraph(texts_.empty);
        }
    } else if (!texts_.intro.isEmpty()) {
        c.paragraph(texts_.intro);
    }
}

// Without a key function every row gets the same key.
QString GroupedSection::groupKey(const store::DbRow& row) const {
    return key_ ? key_(row) : QString();
}

// A new group starts, so rows left from the previous group are dropped before formatDetail
// collects this group's rows.
void GroupedSection::groupHeader(ReportComposer&, const store::DbRow&) {
    pending_.clear();
}

// Rows are not printed one by one; they are collected so that the group function sees the whole
// group at once.
void GroupedSection::formatDetail(ReportComposer&, const store::DbRow& row) {
    pending_.append(row);
}

// Prints the collected group through group_ and then empties pending_. This footer runs once per
// group, which is why a part with a key function gets one heading or table per key.
void GroupedSection::groupFooter(ReportComposer& c, const store::DbRow&) {
    // In a part printed group by group (a substance, the DPI of a worker) a group that fits on a
    // page is not split between two.
    if (key_) {
        // The keep-together bracket is only used when there is a key function, so a part printed
        // as one single block may still run across pages.
        c.beginKeepTogether();
    }
    group_(c, pending_);
    if (key_) {
        c.endKeepTogether();
    }
    pending_.clear();
}

namespace {

// The text printed for a required value that is empty.
const QString kNotGiven = QStringLiteral("non indicato");

QString orNotGiven(const QString& value) {
    return value.isEmpty() ? kNotGiven : value;
}

QString fullName(const store::DbRow& row) {
    return joined({cell(row, "COGNOME"), cell(row, "NOME")}, QStringLiteral(" "));
}

// Case-insensitive comparison with a Latin-1 literal, used for codes and marker texts such as team
// names and "Nessuna".
bool same(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Builds a grouping key from the lowercased, trimmed cells of the given columns, so "Scavi" and
// "scavi " fall into one group. The separator is a control character, so two columns' texts cannot
// run together into the same key unless they contain it.
QString keyOf(const store::DbRow& row, std::initializer_list<const char*> columns) {
    QStringList parts;
    for (const char* column : columns) {
        parts.append(cell(row, column).toLower());
    }
    return parts.join(QChar(0x1f));
}

// A member of the prevention service among the POS's staff rows ("Addetti SPP").
bool isPreventionService(const store::DbRow& row) {
    // Rows for which this is true are removed from the emergency-team table and printed by
    // FirmSection under the prevention figures.
    return same(cell(row, "Cod_I"), "Addetti SPP");
}

// The texts of a column that are not empty, each once, in the order met.
QStringList distinct(const QList<store::DbRow>& rows, const char* column) {
    // Deduplicates case-insensitively but keeps the spelling met first. For example, {"Muratore",
    // "muratore", "", "Carpentiere"} gives {"Muratore", "Carpentiere"}.
    QStringList values;
    QSet<QString> seen;
    for (const store::DbRow& row : rows) {
        const QString value = cell(row, column);
        if (!value.isEmpty() && !seen.contains(value.toLower())) {
            seen.insert(value.toLower());
            values.append(value);
        }
    }
    return values;
}

// The key defaults to none, which makes the part one ungrouped block without a keep-together
// bracket.
std::unique_ptr<GroupedSection> grouped(const QString& name, SectionTexts texts, GroupedSection::GroupFn group,
                                        GroupedSection::KeyFn key = nullptr) {
    return std::make_unique<GroupedSection>(name, std::move(texts), std::move(group), std::move(key));
}

// Sets the rows on the finished section and passes ownership back, so each factory ends in one
// expression.
std::unique_ptr<Report> withRows(std::unique_ptr<Report> report, QList<store::DbRow> rows) {
    report->setRows(std::move(rows));
    return report;
}

// ---- contents and premise --------------------------------------------------------------------

class ContentsSection : public Report {
public:
    // The contents part has no rows; it only presets the labels the layout names. The vibration
    // line starts hidden at the same top as the first label below it.
    ContentsSection() : Report(PosReport::kContentsSlot) {
        // The contents lines of the sections after the vibrations, as the layout of the contents
        // places them; the vibration line takes the place of the first when it shows.
        label(PosReport::kVibrationLabel) = {QStringLiteral("Esito della valutazione delle vibrazioni"), false, 5811};
        const QStringList captions{QStringLiteral("g) Misure preventive e protettive"),
                                   QStringLiteral("h) Procedure complementari e di dettaglio"),
                                   QStringLiteral("i) Dispositivi di protezione individuale"),
                                   QStringLiteral("l) Informazione e formazione dei lavoratori"),
                                   QStringLiteral("Allegati")};
        // The tops pair with the captions by index. If the name list ever grows past five entries,
        // QList::value would give the extra labels an empty caption and a top of 0.
        const QList<int> tops{5811, 6236, 6661, 7087, 7512};
        const QStringList& names = PosReport::contentsLabelsBelowVibrations();
        for (int i = 0; i < names.size(); ++i) {
            label(names.at(i)) = {captions.value(i), true, tops.value(i)};
        }
    }

protected:
    // The table of contents is produced by the composer from the headings printed elsewhere in the
    // document; this part only places it.
    void reportHeader(ReportComposer& c) override { c.tableOfContents(QStringLiteral("Indice"), 2); }
};

class IntroductionSection : public Report {
public:
    // The premise prints fixed legal text and reads no rows.
    IntroductionSection() : Report(PosReport::kIntroductionSlot) {}

protected:
    void reportHeader(ReportComposer& c) override {
        c.heading(QStringLiteral("Premessa"), 1);
        c.paragraph(QStringLiteral(
            "Il presente Piano Operativo di Sicurezza (POS) è redatto dal datore di lavoro dell'impresa esecutrice "
            "ai sensi dell'art. 89, comma 1, lettera h), e dell'art. 96, comma 1, lettera g), del D.Lgs. 9 aprile "
            "2008, n. 81, con i contenuti minimi indicati dall'Allegato XV, punto 3.2.1, dello stesso decreto."));
        c.paragraph(QStringLiteral(
            "Il POS è il documento con cui l'impresa valuta i rischi delle lavorazioni che svolge in questo "
            "cantiere e individua le misure di prevenzione e protezione da adottare; per il singolo cantiere "
            "interessato costituisce adempimento agli obblighi di valutazione dei rischi (art. 96, comma 2). "
            "Quando il cantiere è soggetto a coordinamento, il POS è piano complementare di dettaglio del piano "
            "di sicurezza e di coordinamento (PSC) e la sua idoneità è verificata dal coordinatore per "
            "l'esecuzione dei lavori (art. 92, comma 1, lettera b)."));
        c.paragraph(QStringLiteral(
            "Il POS è messo a disposizione del rappresentante dei lavoratori per la sicurezza almeno dieci giorni "
            "prima dell'inizio dei lavori (art. 100, comma 4), è custodito in cantiere a disposizione dei "
            "lavoratori e degli organi di vigilanza ed è aggiornato dall'impresa ogni volta che cambiano le "
            "lavorazioni, le attrezzature, il personale o le condizioni del cantiere."));
        c.paragraph(QStringLiteral(
            "Fanno parte integrante del POS le schede di rischio delle lavorazioni, stampate a parte, e i documenti "
            "elencati tra gli allegati."));
    }
};

// ---- a) the firm -----------------------------------------------------------------------------

class FirmSection : public Report {
public:
    // Receives the same header rows as the main report (the POS with its firm, client and work),
    // so every cell below comes from that one row.
    explicit FirmSection(QList<store::DbRow> headerRows) : Report(PosReport::kFirmSlot) {
        setRows(std::move(headerRows));
    }

protected:
    void reportHeader(ReportComposer& c) override {
        // QList::value gives a default row when there are no header rows, and cell then yields
        // empty texts, so every required field prints the not-given text.
        const store::DbRow row = rows().value(0);
        c.heading(QStringLiteral("Dati generali dell'impresa"), 2);
        // The registered company name comes first; the firm name is only used when that name is
        // blank.
        const QString firm = cell(row, "RAG_SOCIALE").isEmpty() ? cell(row, "azienda") : cell(row, "RAG_SOCIALE");
        QList<Field> fields{
            {QStringLiteral("Ragione sociale"), orNotGiven(firm)},
            {QStringLiteral("Datore di lavoro (titolare)"), orNotGiven(cell(row, "Titolare"))},
            {QStringLiteral("Legale rappresentante"), orNotGiven(cell(row, "rapp_leg"))},
            {QStringLiteral("Partita IVA"), orNotGiven(cell(row, "PART_IVA"))},
            {QStringLiteral("Codice fiscale"), orNotGiven(cell(row, "COD_FISCALE"))},
            {QStringLiteral("Iscrizione CCIAA"), orNotGiven(cell(row, "CCIAA"))},
        };
        // The POS's own ISTAT code takes precedence over the firm's, and the line is left out when
        // both are blank.
        const QString istat = cell(row, "POS_ISTAT").isEmpty() ? cell(row, "Istat") : cell(row, "POS_ISTAT");
        if (!istat.isEmpty()) {
            fields.append({QStringLiteral("Codice attività ISTAT"), istat});
        }
        // The registered office is always printed (as not-given when fully blank), while the
        // operating office below appears only when some part of it is filled.
        fields.append(
            {QStringLiteral("Sede legale"), orNotGiven(address(cell(row, "VIA"), cell(row, "CAP"),
                                                               cell(row, "COD_COMUNE"), cell(row, "COD_PROVINCIA")))});
        // Same address layout as the registered office, taken from the second set of address
        // columns.
        const QString operating =
            address(cell(row, "VIA2"), cell(row, "CAP2"), cell(row, "COD_COMUNE2"), cell(row, "COD_PROVINCIA2"));
        if (!operating.isEmpty()) {
            fields.append({QStringLiteral("Sede operativa"), operating});
        }
        // Telephone is required, so it falls back to the not-given text. Fax, e-mail and web site
        // are optional lines that disappear when blank.
        fields.append({QStringLiteral("Telefono"),
                       orNotGiven(joined({cell(row, "N_TEL_1"), cell(row, "N_TEL_2")}, QStringLiteral(" - ")))});
        const QString fax = joined({cell(row, "N_FAX_1"), cell(row, "N_FAX_2")}, QStringLiteral(" - "));
        if (!fax.isEmpty()) {
            fields.append({QStringLiteral("Fax"), fax});
        }
        const QString mail = joined({cell(row, "EMAIL_1"), cell(row, "EMAIL_2")}, QStringLiteral(" - "));
        if (!mail.isEmpty()) {
            fields.append({QStringLiteral("E-mail"), mail});
        }
        if (!cell(row, "SITO_WEB").isEmpty()) {
            fields.append({QStringLiteral("Sito web"), cell(row, "SITO_WEB")});
        }
        c.fields(fields);

        // The employer is printed again here from the same column, so that the legal figures
        // appear together.
        c.heading(QStringLiteral("Figure per la prevenzione"), 2);
        c.fields(
            {{QStringLiteral("Datore di lavoro"), orNotGiven(cell(row, "Titolare"))},
             {QStringLiteral("Responsabile del servizio di prevenzione e protezione (RSPP)"),
              orNotGiven(cell(row, "POS_RSPP"))},
             {QStringLiteral("Rappresentante dei lavoratori per la sicurezza (RLS)"), orNotGiven(cell(row, "POS_RLS"))},
             {QStringLiteral("Medico competente"), orNotGiven(cell(row, "POS_MEDICO"))}});
        // Must run before the emergency staff slot is composed. It reads that slot's rows, which
        // the emergency table then skips.
        composePreventionService(c);

        composeSlot(c, PosReport::kEmergencyStaffSlot);

        c.beginKeepTogether();
        c.heading(QStringLiteral("Direttore tecnico di cantiere e preposti"), 2);
        // The director line depends on whether the header row carries a surname column at all, not
        // on whether the surname is filled. A present but blank surname prints the not-given text.
        if (row.has(QStringLiteral("COGNOME"))) {
            c.fields({{QStringLiteral("Direttore di cantiere"), orNotGiven(fullName(row))}});
        } else {
            c.paragraph(QStringLiteral("Il direttore di cantiere non è indicato tra i lavoratori del cantiere."));
        }
        // The foremen table sits in the same keep-together bracket as the director heading, so
        // that heading is not left alone at the foot of a page.
        composeSlot(c, PosReport::kForemenSlot);
        c.endKeepTogether();
    }

private:
    // The members of the prevention service are among the POS's staff rows, printed here with the
    // figures for prevention rather than among the emergency teams.
    void composePreventionService(ReportComposer& c) {
        // The sub-report may be absent, in which case the loop below walks an empty list and
        // nothing prints.
        const Report* staff = subReport(PosReport::kEmergencyStaffSlot);
        QList<QStringList> members;
        // Takes only prevention-service rows, in their order, as name and registration number
        // pairs.
        for (const store::DbRow& row : staff ? staff->rows() : QList<store::DbRow>()) {
            if (isPreventionService(row)) {
                members.append({fullName(row), cell(row, "MATRICOLA")});
            }
        }
        if (members.isEmpty()) {
            return;
        }
        c.beginKeepTogether();
        c.heading(QStringLiteral("Servizio di prevenzione e protezione"), 3);
        c.paragraph(
            QStringLiteral("Addetti al servizio di prevenzione e protezione (ASPP) designati dal datore di "
                           "lavoro (D.Lgs. 81/2008, art. 31)."));
        c.table({{QStringLiteral("Cognome e nome"), 70}, {QStringLiteral("Matricola"), 30}}, members);
        c.endKeepTogether();
    }
};

// Turns the two known team codes into full titles, compared case-insensitively. Any other team
// prints as its own code.
QString teamTitle(const QString& team) {
    if (same(team, store::PrintDuties::kFireTeam)) {
        return QStringLiteral("Prevenzione incendi, lotta antincendio ed evacuazione");
    }
    if (same(team, store::PrintDuties::kFirstAidTeam)) {
        return QStringLiteral("Primo soccorso e gestione delle emergenze");
    }
    return team;
}

// ---- a) activities and special risks ---------------------------------------------------------

class ActivitiesContainer : public Report {
public:
    ActivitiesContainer(const QString& slot, QString heading) : Report(slot), heading_(std::move(heading)) {}

protected:
    // Prints the container's heading and then its two nested slots. The special-risk heading is
    // kept together with its list or sentence.
    void reportHeader(ReportComposer& c) override {
        c.heading(heading_, 2);
        composeSlot(c, PosReport::kActivitiesSlot);
        c.beginKeepTogether();
        c.heading(QStringLiteral("Lavori comportanti rischi particolari"), 3);
        composeSlot(c, PosReport::kSpecialRisksSlot);
        c.endKeepTogether();
    }

private:
    QString heading_;
};

// Shared by the function below, when no row is marked present, and by the special-risks section,
// when it has no rows at all, so both cases print the same sentence.
const QString kNoSpecialRisk = QStringLiteral(
    "Non sono previsti lavori comportanti rischi particolari tra quelli elencati nell'Allegato XI del D.Lgs. 81/2008.");

// Only the special risks that are present are listed; a sentence says so.
void specialRisks(ReportComposer& c, const QList<store::DbRow>& rows) {
    // Rows whose "presente" flag is false are left out. If none remain, only the fixed sentence
    // prints and no empty table is drawn.
    QList<QStringList> present;
    for (const store::DbRow& row : rows) {
        if (row.flag(QStringLiteral("presente"))) {
            present.append({cell(row, "num"), cell(row, "Descrizione")});
        }
    }
    if (present.isEmpty()) {
        c.paragraph(kNoSpecialRisk);
        return;
    }
    c.paragraph(
        QStringLiteral("Sono previsti i seguenti lavori comportanti rischi particolari (D.Lgs. 81/2008, "
                       "Allegato XI); i lavori dell'elenco che non compaiono qui non sono previsti."));
    c.table({{QStringLiteral("N."), 8}, {QStringLiteral("Lavoro comportante rischi particolari"), 92}}, present);
}

// ---- b) duties -------------------------------------------------------------------------------

QString roleTitle(const QString& role) {
    // Expands four role codes (case-insensitive) into their full titles; every other role prints
    // as written.
    if (same(role, "RSPP")) {
        return QStringLiteral("Responsabile del servizio di prevenzione e protezione (RSPP)");
    }
    if (same(role, "RLS")) {
        return QStringLiteral("Rappresentante dei lavoratori per la sicurezza (RLS)");
    }
    if (same(role, "Antincendio")) {
        return QStringLiteral("Addetti alla prevenzione incendi e lotta antincendio");
    }
    if (same(role, "Primo Soccorso")) {
        return QStringLiteral("Addetti al primo soccorso");
    }
    return role;
}

// The persons of a job role, or of job roles that share their duties, each with the role when
// there are several.
class DutyPersons : public Report {
public:
    DutyPersons() : Report(PosReport::kDutyPersonsSlot) {}

protected:
    void reportHeader(ReportComposer& c) override {
        // The role is appended to each name only when the rows span more than one job role. This
        // happens when DutiesSection merges roles that share duties.
        const bool severalRoles = distinct(rows(), "Qualifica").size() > 1;
        QStringList names;
        QSet<QString> seen;
        for (const store::DbRow& row : rows()) {
            const QString name = cell(row, "cognomenome");
            // A blank name stays blank and is skipped below, so no lone "(role)" entry appears.
            const QString shown =
                severalRoles && !name.isEmpty() ? QStringLiteral("%1 (%2)").arg(name, cell(row, "Qualifica")) : name;
            // Names are deduplicated case-insensitively because the rows are duty rows, so one
            // person appears once per duty line.
            if (!shown.isEmpty() && !seen.contains(shown.toLower())) {
                seen.insert(shown.toLower());
                names.append(shown);
            }
        }
        // The label is singular or plural depending on the count. With no names at all, the value
        // is the not-given text.
        c.fields({{names.size() > 1 ? QStringLiteral("Nominativi") : QStringLiteral("Nominativo"),
                   names.isEmpty() ? kNotGiven : names.join(QStringLiteral(", "))}});
    }
};

class DutyList : public Report {
public:
    DutyList() : Report(PosReport::kDutyListSlot) {}

protected:
    void reportHeader(ReportComposer& c) override {
        // A duty text of several lines (the first-aid duties are one text) is a list of its own.
        QStringList duties;
        // Duty texts are first deduplicated across the role group's rows, then each text is split
        // into lines, and each non-blank line becomes its own bullet.
        for (const QString& text : distinct(rows(), "Descrizione")) {
            for (const QString& line : text.split(u'\n')) {
                if (!line.trimmed().isEmpty()) {
                    duties.append(line.trimmed());
                }
            }
        }
        // With no duty lines the slot prints nothing, not even an empty list.
        if (!duties.isEmpty()) {
            c.bulletList(duties);
        }
    }
};

// One row per job role. Job roles with the same duties (the workers' levels) print once, together,
// where the first of them comes.
class DutiesSection : public Report {
public:
    // Receives the job roles as rows, the rows of MANSIONI_STAMPA as duties_, and the
    // site-specific duties. The two nested sub-reports are created here once and refilled before
    // each group prints.
    DutiesSection(QList<store::DbRow> roles, QList<store::DbRow> duties, QList<store::RoleDuties> siteDuties)
        : Report(PosReport::kDutiesSlot), duties_(std::move(duties)), siteDuties_(std::move(siteDuties)) {
        setRows(std::move(roles));
        setSubReport(PosReport::kDutyPersonsSlot, std::make_unique<DutyPersons>());
        setSubReport(PosReport::kDutyListSlot, std::make_unique<DutyList>());
    }

protected:
    // Groups roles by their set of duties. Example: rows "Operaio 1", "Operaio 2", "RSPP", where
    // both workers have the same duty texts. "Operaio 1" opens group 0, "Operaio 2" finds the same
    // duty key and joins group 0, and "RSPP" opens group 1. The map then sends "operaio 1" and
    // "operaio 2" to 0 and "rspp" to 1.
    void reportStart() override {
        groups_.clear();
        groupOfRole_.clear();
        QHash<QString, int> groupOfDuties;
        for (const store::DbRow& row : rows()) {
            const QString role = cell(row, "Qualifica");
            QList<store::DbRow> ofRole;
            for (const store::DbRow& duty : duties_) {
                if (cell(duty, "Qualifica").compare(role, Qt::CaseInsensitive) == 0) {
                    ofRole.append(duty);
                }
            }
            // The key is the role's distinct duty texts, lowercased and joined in order. Roles
            // whose duties match but are listed in a different order get different keys. All roles
            // without any duty row share the empty key, so they share one group.
            const QString duties = distinct(ofRole, "Descrizione").join(QLatin1Char('\n')).toLower();
            // A new group's index is the current size of groups_, which is taken before the append
            // in the else branch.
            int group = static_cast<int>(groups_.size());
            if (groupOfDuties.contains(duties)) {
                group = groupOfDuties.value(duties);
            } else {
                groupOfDuties.insert(duties, group);
                groups_.append(Group{});
            }
            // The group's rows are the duty rows of all its roles. DutyPersons and DutyList later
            // read names and duties from these rows.
            groups_[group].roles.append(role);
            groups_[group].rows.append(ofRole);
            groupOfRole_.insert(role.toLower(), group);
        }
        // Cleared here because the section can be run again; each run starts with no group
        // printed.
        printed_.clear();
    }
    void reportHeader(ReportComposer& c) override {
        // The empty sentence only appears when there are neither roles nor site duties. With site
        // duties alone, the footer prints them instead.
        if (rows().isEmpty() && siteDuties_.isEmpty()) {
            c.paragraph(QStringLiteral("Nessuna mansione inerente la sicurezza risulta assegnata in questo cantiere."));
        }
    }
    void formatDetail(ReportComposer& c, const store::DbRow& row) override {
        // A role missing from the map gets -1 and is skipped. A group already printed by an
        // earlier role is skipped too, so a merged group prints where its first role comes.
        const int group = groupOfRole_.value(cell(row, "Qualifica").toLower(), -1);
        if (group < 0 || printed_.contains(group)) {
            return;
        }
        QStringList titles;
        for (const QString& role : groups_.at(group).roles) {
            titles.append(roleTitle(role));
        }
        // The persons stay with their heading, and the first ones with the words that open the part.
        c.beginKeepTogether();
        // The opening sentence goes inside the first group's keep-together bracket, so it never
        // ends a page alone.
        if (printed_.isEmpty()) {
            c.paragraph(QStringLiteral(
                "Per ogni figura nominata dall'impresa sono indicati i nominativi di chi la ricopre in questo "
                "cantiere e i compiti che svolge in materia di sicurezza (D.Lgs. 81/2008, artt. 18, 19, 20, 33, "
                "43–46 e 50)."));
        }
        printed_.insert(group);
        c.heading(titles.join(QStringLiteral(", ")), 3);
        // The sub-report is refilled for every group, and must be refilled before composeSlot, or
        // it would print the previous group's persons.
        subReport(PosReport::kDutyPersonsSlot)->setRows(groups_.at(group).rows);
        composeSlot(c, PosReport::kDutyPersonsSlot);
        c.endKeepTogether();
        // Refilled the same way for the duty list. It sits outside the bracket, so long duty lists
        // may break across pages.
        subReport(PosReport::kDutyListSlot)->setRows(groups_.at(group).rows);
        composeSlot(c, PosReport::kDutyListSlot);
        // The site duties of each role in the group print right after the legal duties, without a
        // role heading of their own.
        composeSiteDuties(c, groups_.at(group).roles, false);
    }
    // The duties written for this site for roles that have no legal duties printed above.
    void reportFooter(ReportComposer& c) override {
        // Collects roles with site duties that have no job-role row, each once case-insensitively,
        // keeping the first spelling.
        QStringList others;
        for (const store::RoleDuties& duties : siteDuties_) {
            // Roles that were printed in a group above had their site duties printed with that
            // group, so they are left out here.
            if (!groupOfRole_.contains(duties.role.toLower()) && !others.contains(duties.role, Qt::CaseInsensitive)) {
                others.append(duties.role);
            }
        }
        composeSiteDuties(c, others, true);
    }

private:
    // The duties the POS gives these roles on this site, beside those the law gives them; with the
    // role named when they are printed apart.
    void composeSiteDuties(ReportComposer& c, const QStringList& roles, bool apart) {
        // For each role, gathers its non-blank site duty texts, matched case-insensitively, and
        // skips roles that have none.
        for (const QString& role : roles) {
            QStringList texts;
            for (const store::RoleDuties& duties : siteDuties_) {
                if (duties.role.compare(role, Qt::CaseInsensitive) == 0 && !duties.duties.trimmed().isEmpty()) {
                    texts.append(duties.duties.trimmed());
                }
            }
            if (texts.isEmpty()) {
                continue;
            }
            c.beginKeepTogether();
            if (apart) {
                c.heading(roleTitle(role), 3);
            }
            // The role is named in the sub-heading when a group merges several roles or when the
            // duties print apart. Otherwise the heading above already names it.
            c.paragraph(roles.size() > 1 || apart
                            ? QStringLiteral("Compiti specifici in questo cantiere (%1):").arg(role)
                            : QStringLiteral("Compiti specifici in questo cantiere:"),
                        TextStyle::Strong);
            c.bulletList(texts);
            c.endKeepTogether();
        }
    }

    struct Group {
        QStringList roles;
        QList<store::DbRow> rows;
    };
    QList<store::DbRow> duties_;
    QList<store::RoleDuties> siteDuties_;
    QList<Group> groups_;
    QHash<QString, int> groupOfRole_;
    QSet<int> printed_;
};

// ---- d) to f) --------------------------------------------------------------------------------

// The groups of the POS window's tab: provisional works, machines and equipment (tools, vehicles
// and operating machines), installations.
QString equipmentGroup(qint64 code) {
    // The grouping key for equipment is this title, not the code. Codes 2, 3 and 4 share one
    // title, so their rows share one heading when they come together. Any unknown code falls into
    // the catch-all group.
    switch (code) {
        case 1:
            return QStringLiteral("Opere provvisionali");
        case 2:
        case 3:
        case 4:
            return QStringLiteral("Macchine e attrezzature");
        case 5:
            return QStringLiteral("Impianti");
        default:
            return QStringLiteral("Altre attrezzature");
    }
}

// A blank band prints as "da valutare" rather than as an empty cell.
QString bandOrOpen(const QString& band) {
    return band.isEmpty() ? QStringLiteral("da valutare") : band;
}

// Builds the sentence from its parts, leaving out the assessor and the date when blank. For
// example, with no assessor and no date it reads "... è stata effettuata."
QString assessment(const QString& subject, const store::DbRow& row, const char* assessorColumn,
                   const char* dateColumn) {
    QString text = QStringLiteral("La valutazione del rischio dovuto all'esposizione %1").arg(subject);
    const QString assessor = cell(row, assessorColumn);
    const QString date = dateCell(row, dateColumn);
    text += QStringLiteral(" è stata effettuata");
    if (!assessor.isEmpty()) {
        text += QStringLiteral(" da ") + assessor;
    }
    if (!date.isEmpty()) {
        text += QStringLiteral(" in data ") + date;
    }
    return text + QLatin1Char('.');
}

// ---- h) procedures ---------------------------------------------------------------------------

class ProceduresSection : public GroupedSection {
public:
    using GroupedSection::GroupedSection;

protected:
    // The lead sentence is the POS's own procedures text from the section label, printed only when
    // the label is visible and not blank.
    void lead(ReportComposer& c) override {
        const Label& sentence = label(PosReport::kProceduresLabel);
        if (sentence.visible && !sentence.caption.trimmed().isEmpty()) {
            c.paragraph(sentence.caption.trimmed());
        }
    }
    // The sentence "no procedure was asked for" needs nothing after it; one that announces a list does.
    bool saysWhenEmpty() const override {
        // Reads the label's caption by name, without checking its visibility. A blank sentence or
        // one ending in a colon announces a list, so with no rows the empty sentence follows it.
        // For example, "Sono adottate le seguenti procedure:" with no rows gets the empty
        // sentence, while a sentence ending in a full stop stands alone.
        const QString sentence = labels({PosReport::kProceduresLabel}).value(0).caption.trimmed();
        return sentence.isEmpty() || sentence.endsWith(QLatin1Char(':'));
    }
};

// ---- a) emergency teams ---------------------------------------------------------------------

// The staff rows hold the prevention service too, which FirmSection prints: the part says it has
// no one when only those are there.
class EmergencyStaffSection : public GroupedSection {
public:
    using GroupedSection::GroupedSection;

protected:
    void reportHeader(ReportComposer& c) override {
        // The part counts as having teams only if some row is not a prevention-service row. Those
        // rows alone would otherwise leave a heading over an empty table.
        const bool teams = std::any_of(rows().cbegin(), rows().cend(),
                                       [](const store::DbRow& row) { return !isPreventionService(row); });
        if (teams) {
            GroupedSection::reportHeader(c);
            return;
        }
        // Same heading and sentence as the section's own texts, printed here because rows exist
        // and the base header would print the intro instead.
        c.heading(QStringLiteral("Addetti alla gestione delle emergenze"), 2);
        c.paragraph(QStringLiteral("Nessun addetto alla gestione delle emergenze è indicato per questo cantiere."));
    }
    // Suppresses the group table when every row belongs to the prevention service, to match the
    // header's empty sentence.
    void groupFooter(ReportComposer& c, const store::DbRow& last) override {
        const bool teams = std::any_of(rows().cbegin(), rows().cend(),
                                       [](const store::DbRow& row) { return !isPreventionService(row); });
        if (teams) {
            GroupedSection::groupFooter(c, last);
        }
    }
};

// ---- i), l) per worker -----------------------------------------------------------------------

void workerHeading(ReportComposer& c, const QList<store::DbRow>& rows) {
    // The heading is the worker's name followed by their distinct job roles. For example, a worker
    // with two roles gets "Name – Role A, Role B". The first row supplies the name, so the group
    // must not be empty.
    const QString roles = distinct(rows, "COD_Q").join(QStringLiteral(", "));
    const QString name = fullName(rows.first());
    c.heading(roles.isEmpty() ? name : QStringLiteral("%1 – %2").arg(name, roles), 3);
}

// The rows of one worker, each record once (a worker with two job roles comes twice per record).
QList<store::DbRow> oncePerRecord(const QList<store::DbRow>& rows) {
    // Keeps the first row for each value of the ID column, so a record joined once per job role
    // prints once.
    QList<store::DbRow> unique;
    QSet<qint64> seen;
    for (const store::DbRow& row : rows) {
        const qint64 id = row.integer(QStringLiteral("ID"));
        if (!seen.contains(id)) {
            seen.insert(id);
            unique.append(row);
        }
    }
    return unique;
}

}  // namespace

// ---- factories -------------------------------------------------------------------------------

std::unique_ptr<Report> makeContents() {
    // The contents part needs no rows.
    return std::make_unique<ContentsSection>();
}

std::unique_ptr<Report> makeIntroduction() {
    return std::make_unique<IntroductionSection>();
}

// The firm part reads only the header rows; its nested slots are attached by the caller.
std::unique_ptr<Report> makeFirm(QList<store::DbRow> headerRows) {
    return std::make_unique<FirmSection>(std::move(headerRows));
}

std::unique_ptr<Report> makeEmergencyStaff(QList<store::DbRow> rows) {
    // The emergency part keeps its own header and footer logic, so it is built directly rather
    // than through grouped().
    auto section = std::make_unique<EmergencyStaffSection>(
        PosReport::kEmergencyStaffSlot,
        SectionTexts{
            .heading = QStringLiteral("Addetti alla gestione delle emergenze"),
            .empty = QStringLiteral("Nessun addetto alla gestione delle emergenze è indicato per questo cantiere.")},
        [](ReportComposer& c, const QList<store::DbRow>& rows) {
            QList<QStringList> table;
            QString previous;
            for (const store::DbRow& row : rows) {
                // Skipping these rows here mirrors the teams check in EmergencyStaffSection, so
                // those rows never appear in both places.
                if (isPreventionService(row)) {
                    continue;  // printed with the figures for prevention
                }
                const QString team = cell(row, "Cod_I");
                // The team title shows only on the first row of each run of the same team. For
                // example, teams fire, fire and first aid give the titles fire, blank and first
                // aid. A team that comes back after another one gets its title again.
                const bool first = table.isEmpty() || team.compare(previous, Qt::CaseInsensitive) != 0;
                table.append({first ? teamTitle(team) : QString(), fullName(row), cell(row, "MATRICOLA")});
                previous = team;
            }
            c.table({{QStringLiteral("Incarico"), 45},
                     {QStringLiteral("Cognome e nome"), 40},
                     {QStringLiteral("Matricola"), 15}},
                    table);
        });
    return withRows(std::move(section), std::move(rows));
}

std::unique_ptr<Report> makeForemen(QList<store::DbRow> rows) {
    // No heading of its own: the firm part prints the director heading just before this slot.
    auto section = grouped(PosReport::kForemenSlot,
                           {.empty = QStringLiteral("Nessun preposto è indicato tra i lavoratori del cantiere.")},
                           [](ReportComposer& c, const QList<store::DbRow>& rows) {
                               QList<QStringList> table;
                               for (const store::DbRow& row : rows) {
                                   table.append({cell(row, "MATRICOLA"), fullName(row), cell(row, "COD_Q")});
                               }
                               c.table({{QStringLiteral("Matricola"), 15},
                                        {QStringLiteral("Cognome e nome"), 40},
                                        {QStringLiteral("Qualifica"), 45}},
                                       table);
                           });
    return withRows(std::move(section), std::move(rows));
}

// Side 1 is the firm. Any other value is treated as the self-employed side, which selects the
// heading and the empty sentence.
std::unique_ptr<Report> makeActivities(const QString& slot, int side, QList<store::DbRow> activities,
                                       QList<store::DbRow> risks) {
    const bool firm = side == 1;
    auto container = std::make_unique<ActivitiesContainer>(
        slot, firm ? QStringLiteral("Attività svolte in cantiere dall'impresa")
                   : QStringLiteral("Attività svolte in cantiere dai lavoratori autonomi"));
    auto list = grouped(
        PosReport::kActivitiesSlot,
        {.empty = firm ? QStringLiteral("Nessuna attività dell'impresa è indicata per questo cantiere.")
                       : QStringLiteral("Nessuna attività è affidata a lavoratori autonomi in questo cantiere.")},
        [](ReportComposer& c, const QList<store::DbRow>& rows) {
            // The numbers are texts and come sorted as texts ("1", "10", "2"); they
            // print in the order of their values.
            QList<store::DbRow> sorted = rows;
            // Numbers compare by value, numbers come before texts that are not numbers, and two
            // non-numbers count as equal, so the stable sort keeps their order. For example, "1",
            // "10", "A", "2" print as "1", "2", "10", "A".
            std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
                bool aNumber = false;
                bool bNumber = false;
                const int x = cell(a, "NUM").toInt(&aNumber);
                const int y = cell(b, "NUM").toInt(&bNumber);
                return aNumber && bNumber ? x < y : aNumber && !bNumber;
            });
            QList<QStringList> table;
            for (const store::DbRow& row : sorted) {
                table.append({cell(row, "NUM"), cell(row, "ATTIVITA")});
            }
            c.table({{QStringLiteral("N."), 8}, {QStringLiteral("Attività"), 92}}, table);
        });
    // The list and the special risks fill the container's two slots, which reportHeader composes
    // in that order.
    container->setSubReport(PosReport::kActivitiesSlot, withRows(std::move(list), std::move(activities)));
    auto special = grouped(PosReport::kSpecialRisksSlot, {.empty = kNoSpecialRisk}, specialRisks);
    container->setSubReport(PosReport::kSpecialRisksSlot, withRows(std::move(special), std::move(risks)));
    return container;
}

std::unique_ptr<Report> makeWorkers(QList<store::DbRow> rows) {
    auto section = grouped(
        PosReport::kWorkersSlot,
        {.heading = QStringLiteral("Lavoratori dipendenti dell'impresa operanti in cantiere"),
         .empty = QStringLiteral("Nessun lavoratore dipendente è indicato per questo cantiere.")},
        [](ReportComposer& c, const QList<store::DbRow>& rows) {
            // The worker count comes from the distinct values of the CODICE_PERS column, while the
            // table keeps one line per row. A worker with two job roles fills two lines but counts
            // once.
            QSet<qint64> persons;
            QList<QStringList> table;
            for (const store::DbRow& row : rows) {
                persons.insert(row.integer(QStringLiteral("CODICE_PERS")));
                table.append({cell(row, "MATRICOLA"), cell(row, "COGNOME"), cell(row, "NOME"), cell(row, "COD_Q")});
            }
            c.paragraph(QStringLiteral("N. lavoratori: %1").arg(persons.size()), TextStyle::Strong);
            c.table({{QStringLiteral("Matricola"), 14},
                     {QStringLiteral("Cognome"), 26},
                     {QStringLiteral("Nome"), 22},
                     {QStringLiteral("Qualifica"), 38}},
                    table);
        });
    return withRows(std::move(section), std::move(rows));
}

std::unique_ptr<Report> makeSelfEmployed(QList<store::DbRow> rows) {
    auto section =
        grouped(PosReport::kSelfEmployedSlot,
                {.heading = QStringLiteral("Lavoratori autonomi operanti in cantiere per conto dell'impresa"),
                 .empty = QStringLiteral("Nessun lavoratore autonomo opera in cantiere per conto dell'impresa.")},
                [](ReportComposer& c, const QList<store::DbRow>& rows) {
                    QList<QStringList> table;
                    for (const store::DbRow& row : rows) {
                        table.append({cell(row, "RAG_SOCIALE"), cell(row, "qualifica"), cell(row, "PART_IVA")});
                    }
                    // Here the count is the number of table lines, one per row.
                    c.paragraph(QStringLiteral("N. lavoratori autonomi: %1").arg(table.size()), TextStyle::Strong);
                    c.table({{QStringLiteral("Ragione sociale"), 45},
                             {QStringLiteral("Qualifica"), 33},
                             {QStringLiteral("Partita IVA"), 22}},
                            table);
                });
    return withRows(std::move(section), std::move(rows));
}

std::unique_ptr<Report> makeDuties(QList<store::DbRow> roles, QList<store::DbRow> duties,
                                   QList<store::RoleDuties> siteDuties) {
    return std::make_unique<DutiesSection>(std::move(roles), std::move(duties), std::move(siteDuties));
}

std::unique_ptr<Report> makeSiteActivities(QList<store::DbRow> rows) {
    auto section = grouped(
        PosReport::kSiteActivitiesSlot,
        {.heading = QStringLiteral("Attività di cantiere"),
         .empty = QStringLiteral("Nessuna attività di cantiere è indicata.")},
        [](ReportComposer& c, const QList<store::DbRow>& rows) {
            // The heading comes from the first row's type; all rows of the group share that type
            // through the key.
            c.heading(cell(rows.first(), "Tipo"), 3);
            QStringList items;
            for (const store::DbRow& row : rows) {
                items.append(cell(row, "Attivita"));
            }
            c.bulletList(items);
        },
        [](const store::DbRow& row) { return keyOf(row, {"Tipo"}); });
    return withRows(std::move(section), std::move(rows));
}

std::unique_ptr<Report> makeEquipment(QList<store::DbRow> rows) {
    // Grouped by equipmentGroup's title, so each group opens with that title as its level-3
    // heading.
    auto section = grouped(
        PosReport::kEquipmentSlot,
        {.intro = QStringLiteral("L'impresa utilizza in cantiere le opere provvisionali, le macchine e gli impianti "
                                 "elencati di seguito."),
         .empty = QStringLiteral("Nessuna opera provvisionale, macchina o impianto è previsto in cantiere.")},
        [](ReportComposer& c, const QList<store::DbRow>& rows) {
            c.heading(equipmentGroup(rows.first().integer(QStringLiteral("COD_A"))), 3);
            QList<QStringList> table;
            for (const store::DbRow& row : rows) {
                table.append(
                    {cell(row, "ATTREZZATURA"), cell(row, "MARCA"), cell(row, "MODELLO"), cell(row, "tipologia")});
            }
            c.table({{QStringLiteral("Descrizione"), 38},
                     {QStringLiteral("Marca"), 20},
                     {QStringLiteral("Modello / matricola"), 22},
                     {QStringLiteral("Tipologia"), 20}},
                    table);
        },
        [](const store::DbRow& row) { return equipmentGroup(row.integer(QStringLiteral("COD_A"))); });
    return withRows(std::move(section), std::move(rows));
}

// Marks each gap of a phrase as still to be filled. A gap whose text is "..." gets the bare
// marker. Any other gap keeps its text, without its first and last character, as the instruction
// after a colon.
QString printedPhrase(const QString& text) {
    QString printed = text;
    // The scan restarts on the edited text after each replacement, so the loop ends only when the
    // edited text holds no more gaps.
    for (store::PhraseGap gap = store::PhraseGap::first(printed); gap.found(); gap = store::PhraseGap::first(printed)) {
        const QString inside = printed.mid(gap.start, gap.length);
        const QString instruction =
            inside == QLatin1String("...") ? QString() : QStringLiteral(": ") + inside.mid(1, inside.size() - 2);
        printed.replace(gap.start, gap.length, QStringLiteral("[DA COMPLETARE%1]").arg(instruction));
    }
    return printed;
}

std::unique_ptr<Report> makeSubstances(QList<store::DbRow> rows) {
    // Grouped by the substance's ID_S. Each group is one substance with one row per risk phrase,
    // and its data are read from the first row.
    auto section = grouped(
        PosReport::kSubstancesSlot,
        {.intro = QStringLiteral("In cantiere è previsto l'utilizzo delle sostanze e delle miscele pericolose "
                                 "elencate di seguito (Regolamento (CE) n. 1272/2008, CLP), con gli elementi della "
                                 "loro etichetta, le indicazioni di pericolo e i consigli di prudenza; le schede di "
                                 "dati di sicurezza di ciascuna sono allegate al presente POS."),
         .empty = QStringLiteral("Nessuna sostanza pericolosa prevista in cantiere.")},
        [](ReportComposer& c, const QList<store::DbRow>& rows) {
            const store::DbRow& first = rows.first();
            c.heading(cell(first, "SOSTANZA"), 3);
            QList<QImage> pictograms;
            QStringList codes;
            // Pictogram codes are split on spaces and uppercased to build a resource path. A code
            // without an image is dropped from both the picture row and the printed list of codes.
            for (const QString& code : cell(first, "PITTOGRAMMI").split(u' ', Qt::SkipEmptyParts)) {
                const QImage image(QStringLiteral(":/pictograms/%1.png").arg(code.toUpper()));
                if (!image.isNull()) {
                    pictograms.append(image);
                    codes.append(code.toUpper());
                }
            }
            if (!pictograms.isEmpty()) {
                c.imageRow(pictograms, 18.0, 600.0);
            }
            c.fields({{QStringLiteral("Tipologia"), orNotGiven(cell(first, "tipologia"))},
                      {QStringLiteral("Produttore"), orNotGiven(cell(first, "PRODUTTORE"))},
                      {QStringLiteral("Pittogrammi"), codes.isEmpty() ? kNotGiven : codes.join(QStringLiteral(", "))},
                      {QStringLiteral("Avvertenza"), orNotGiven(cell(first, "AVVERTENZA"))},
                      {QStringLiteral("Fasi di lavoro"), orNotGiven(cell(first, "FASI"))},
                      {QStringLiteral("DPI richiesti"), orNotGiven(cell(first, "DPI"))},
                      {QStringLiteral("Scheda di sicurezza"), cell(first, "SCHEDA_SICUREZZA").isEmpty()
                                                                  ? QStringLiteral("non allegata")
                                                                  : cell(first, "SCHEDA_SICUREZZA")}},
                     2);
            QList<QStringList> phrases;
            for (const store::DbRow& row : rows) {
                // Rows with neither a code nor a description carry no phrase. If all rows are like
                // that, a sentence replaces the table.
                if (!cell(row, "COD_F").isEmpty() || !cell(row, "DESCRIZIONE").isEmpty()) {
                    phrases.append({cell(row, "TIPO_F"), cell(row, "COD_F"), printedPhrase(cell(row, "DESCRIZIONE"))});
                }
            }
            if (phrases.isEmpty()) {
                c.paragraph(QStringLiteral("Nessuna frase di rischio è associata a questa sostanza."));
                return;
            }
            c.table({{QStringLiteral("Tipo"), 28}, {QStringLiteral("Codice"), 12}, {QStringLiteral("Descrizione"), 60}},
                    phrases);
        },
        [](const store::DbRow& row) { return QString::number(row.integer(QStringLiteral("ID_S"))); });
    return withRows(std::move(section), std::move(rows));
}

namespace {

// Formats with Italian conventions and a fixed number of decimals. For example, 85.14 with one
// decimal prints "85,1". A NULL column gives an empty text, not zero.
QString number(const store::DbRow& row, const char* column, int decimals) {
    const QString name = QString::fromLatin1(column);
    return row.isNull(name) ? QString() : QLocale(QLocale::Italian).toString(row.number(name), 'f', decimals);
}

QString withUnit(const QString& value, const char* unit) {
    // An empty value prints as a dash with no unit, so a missing measurement reads "—" and not "
    // dB(A)".
    return value.isEmpty() ? QStringLiteral("—") : value + u' ' + QString::fromUtf8(unit);
}

// The rows of one role among all, in their order.
QList<store::DbRow> ofRole(const QList<store::DbRow>& entries, const QString& role) {
    // Matches the per-activity entries to a role case-insensitively, keeping the entries' own
    // order.
    QList<store::DbRow> rows;
    for (const store::DbRow& row : entries) {
        if (cell(row, "MANSIONE").compare(role, Qt::CaseInsensitive) == 0) {
            rows.append(row);
        }
    }
    return rows;
}

}  // namespace

std::unique_ptr<Report> makeNoise(QList<store::DbRow> rows, QList<store::DbRow> entries,
                                  QHash<QString, QStringList> protectors) {
    // The entries and the protectors per role are moved into the group function. The protectors
    // are looked up by the lowercased role.
    auto section = grouped(
        PosReport::kNoiseSlot,
        {.empty = QStringLiteral("Nessun gruppo omogeneo di lavoratori risulta esposto al rumore in questo cantiere.")},
        [entries = std::move(entries), protectors = std::move(protectors)](ReportComposer& c,
                                                                           const QList<store::DbRow>& rows) {
            // The assessor and date come from the first row, so they are expected to be the same
            // on every row of the part.
            c.paragraph(assessment(QStringLiteral("al rumore (D.Lgs. 81/2008, Titolo VIII, Capo II)"), rows.first(),
                                   "Rischio_rumore", "Rischio_data"));
            c.paragraph(QStringLiteral(
                "I lavoratori sono suddivisi in gruppi omogenei per mansione e a ciascun gruppo è attribuita una "
                "fascia di rischio, riferita ai valori di azione e ai valori limite di esposizione dell'art. 189 "
                "del D.Lgs. 81/2008:"));
            // A fixed reference table of the bands, printed before the bands of the roles.
            c.table({{QStringLiteral("Fascia"), 28},
                     {QStringLiteral("Esposizione giornaliera LEX,8h"), 36},
                     {QStringLiteral("Pressione acustica di picco ppeak"), 36}},
                    {{QStringLiteral("Fascia1 - Basso"), QStringLiteral("LEX,8h < 80 dB(A)"),
                      QStringLiteral("ppeak < 135 dB(C)")},
                     {QStringLiteral("Fascia2 - Medio"), QStringLiteral("80 ≤ LEX,8h < 85 dB(A)"),
                      QStringLiteral("135 ≤ ppeak < 137 dB(C)")},
                     {QStringLiteral("Fascia3 - Alto"), QStringLiteral("85 ≤ LEX,8h < 87 dB(A)"),
                      QStringLiteral("137 ≤ ppeak < 140 dB(C)")},
                     {QStringLiteral("Fascia4 - Oltre i limiti"), QStringLiteral("LEX,8h ≥ 87 dB(A)"),
                      QStringLiteral("ppeak ≥ 140 dB(C)")}},
                    TableOptions{true, false, true});
            QList<QStringList> table;
            QList<int> bandsUsed;
            for (const store::DbRow& row : rows) {
                table.append({cell(row, "MANSIONE"), bandOrOpen(cell(row, "FASCIA")),
                              withUnit(number(row, "LEX_8H", 1), "dB(A)"), withUnit(number(row, "PICCO", 1), "dB(C)")});
                const int band = store::exposureband::number(cell(row, "FASCIA"));
                if (band > 0 && !bandsUsed.contains(band)) {
                    bandsUsed.append(band);
                }
            }
            c.table({{QStringLiteral("Mansione (gruppo omogeneo)"), 40},
                     {QStringLiteral("Fascia di rischio"), 24},
                     {QStringLiteral("LEX,8h"), 18},
                     {QStringLiteral("Picco"), 18}},
                    table);
            // The computation behind each level, role by role.
            for (const store::DbRow& row : rows) {
                const QString role = cell(row, "MANSIONE");
                const QList<store::DbRow> activities = ofRole(entries, role);
                const int band = store::exposureband::number(cell(row, "FASCIA"));
                const QStringList worn = protectors.value(role.toLower());
                // A role gets a detail block only if it has activity entries or a band of 3 or
                // more. For example, a role in band 2 with no entries appears only in the summary
                // table.
                if (activities.isEmpty() && band < 3) {
                    continue;
                }
                c.beginKeepTogether();
                c.heading(QStringLiteral("Mansione: ") + role, 3);
                if (!activities.isEmpty()) {
                    QList<QStringList> lines;
                    for (const store::DbRow& a : activities) {
                        // Hours of 0 or less leave the contribution cell blank; only positive
                        // hours go to the partial exposure.
                        const store::NoiseExposure::Activity activity{a.number(QStringLiteral("LAEQ")),
                                                                      a.number(QStringLiteral("ORE")), std::nullopt};
                        lines.append(
                            {cell(a, "DESCRIZIONE"), number(a, "LAEQ", 1), number(a, "ORE", 2), number(a, "PICCO", 1),
                             activity.hours > 0
                                 ? QLocale(QLocale::Italian).toString(store::NoiseExposure::partial(activity), 'f', 1)
                                 : QString()});
                    }
                    c.table({{QStringLiteral("Attività / macchina"), 40},
                             {QStringLiteral("LAeq dB(A)"), 15},
                             {QStringLiteral("Ore al giorno"), 15},
                             {QStringLiteral("Picco dB(C)"), 15},
                             {QStringLiteral("Contributo dB(A)"), 15}},
                            lines);
                    // LEX,8h, the peak and the band printed here are the row's stored values. The
                    // formula is shown as text and is not computed in this place.
                    c.paragraph(QStringLiteral("LEX,8h = 10·log10[(1/8)·Σ Ti·10^(0,1·LAeq,i)] = %1; picco massimo "
                                               "%2; fascia %3.")
                                    .arg(withUnit(number(row, "LEX_8H", 1), "dB(A)"),
                                         withUnit(number(row, "PICCO", 1), "dB(C)"), bandOrOpen(cell(row, "FASCIA"))),
                                TextStyle::Strong);
                }
                // The consequences text is printed from band 1, and the delivered hearing
                // protectors from band 2. For band 2 and up the protectors are named, or "nessuno"
                // is printed when the role has none.
                if (band >= 1) {
                    c.paragraph(store::NoiseExposure::consequences(band));
                }
                if (band >= 2) {
                    c.paragraph(worn.isEmpty()
                                    ? QStringLiteral("Otoprotettori consegnati ai lavoratori della mansione: nessuno.")
                                    : QStringLiteral("Otoprotettori consegnati ai lavoratori della mansione: ") +
                                          worn.join(QStringLiteral("; ")) + u'.');
                }
                c.endKeepTogether();
            }
        });
    return withRows(std::move(section), std::move(rows));
}

std::unique_ptr<Report> makeVibrations(QList<store::DbRow> rows, QList<store::DbRow> entries) {
    auto section = grouped(
        PosReport::kVibrationSlot,
        {.heading = QStringLiteral("Esito della valutazione delle vibrazioni"),
         .empty =
             QStringLiteral("Nessun gruppo omogeneo di lavoratori risulta esposto a vibrazioni in questo cantiere.")},
        [entries = std::move(entries)](ReportComposer& c, const QList<store::DbRow>& rows) {
            // Like the noise part, the assessor and date come from the group's first row.
            c.paragraph(assessment(QStringLiteral("a vibrazioni meccaniche (D.Lgs. 81/2008, Titolo VIII, Capo III)"),
                                   rows.first(), "Rischio_vibrazione", "Rischio_vibrazione_data"));
            c.paragraph(QStringLiteral(
                "Le fasce di rischio dei gruppi omogenei sono riferite ai valori d'azione e ai valori limite di "
                "esposizione giornaliera A(8) dell'art. 201 del D.Lgs. 81/2008: sistema mano-braccio 2,5 e 5 m/s², "
                "corpo intero 0,5 e 1,0 m/s²."));
            QList<QStringList> table;
            for (const store::DbRow& row : rows) {
                table.append({cell(row, "MANSIONE"), bandOrOpen(cell(row, "FASCIA_A")),
                              withUnit(number(row, "A8_HAV", 2), "m/s²"), bandOrOpen(cell(row, "FASCIA_B")),
                              withUnit(number(row, "A8_WBV", 2), "m/s²")});
            }
            c.table({{QStringLiteral("Mansione (gruppo omogeneo)"), 28},
                     {QStringLiteral("Fascia mano-braccio (HAV)"), 20},
                     {QStringLiteral("A(8) HAV"), 16},
                     {QStringLiteral("Fascia corpo intero (WBV)"), 20},
                     {QStringLiteral("A(8) WBV"), 16}},
                    table);
            // Roles without tool entries appear only in the summary table above.
            for (const store::DbRow& row : rows) {
                const QString role = cell(row, "MANSIONE");
                const QList<store::DbRow> tools = ofRole(entries, role);
                if (tools.isEmpty()) {
                    continue;
                }
                c.beginKeepTogether();
                c.heading(QStringLiteral("Mansione: ") + role, 3);
                QList<QStringList> lines;
                for (const store::DbRow& t : tools) {
                    // Anything whose system is not HAV, blank included, is treated as whole body
                    // and printed with its three axis values.
                    const bool handArm = cell(t, "SISTEMA").compare(QLatin1String("HAV"), Qt::CaseInsensitive) == 0;
                    lines.append({cell(t, "DESCRIZIONE"),
                                  handArm ? QStringLiteral("Mano-braccio") : QStringLiteral("Corpo intero"),
                                  handArm ? number(t, "AHV", 2)
                                          : QStringLiteral("x %1 · y %2 · z %3")
                                                .arg(number(t, "AWX", 2), number(t, "AWY", 2), number(t, "AWZ", 2)),
                                  number(t, "ORE", 2)});
                }
                c.table({{QStringLiteral("Utensile / macchina"), 38},
                         {QStringLiteral("Sistema"), 18},
                         {QStringLiteral("Accelerazione m/s²"), 28},
                         {QStringLiteral("Ore al giorno"), 16}},
                        lines);
                // FASCIA_A holds the hand-arm band and FASCIA_B the whole-body band. Each band
                // above 0 adds its consequences paragraph with the matching prefix.
                for (const char* column : {"FASCIA_A", "FASCIA_B"}) {
                    const int band = store::exposureband::number(cell(row, column));
                    if (band > 0) {
                        c.paragraph((QLatin1String(column) == QLatin1String("FASCIA_A") ? QStringLiteral("HAV: ")
                                                                                        : QStringLiteral("WBV: ")) +
                                    store::VibrationExposure::consequences(band));
                    }
                }
                c.endKeepTogether();
            }
        });
    return withRows(std::move(section), std::move(rows));
}

std::unique_ptr<Report> makeCards(QList<store::DbRow> rows, QHash<QString, QString> phaseNames) {
    // Captured by the group function too, because rows may all be left out there, and the base
    // only prints the empty text when there are no rows at all.
    const QString none = QStringLiteral("Nessuna scheda di rischio è associata alle lavorazioni di questo cantiere.");
    auto section = grouped(
        PosReport::kCardsSlot, {.empty = none},
        [none, phaseNames = std::move(phaseNames)](ReportComposer& c, const QList<store::DbRow>& rows) {
            QList<QStringList> table;
            for (const store::DbRow& row : rows) {
                const QString phases = cell(row, "Lavorazioni");
                // A card whose phases text is "Nessuna", in any case, is left out of the table.
                if (same(phases, "Nessuna")) {
                    continue;  // a card the POS leaves out
                }
                table.append({cell(row, "NUM_S"), cell(row, "Scheda"),
                              store::RiskCardLibrary::phasesCaption(phases, phaseNames)});
            }
            // When every card was left out, the part says so instead of printing the announcing
            // paragraph over an empty table.
            if (table.isEmpty()) {
                c.paragraph(none);
                return;
            }
            c.paragraph(QStringLiteral(
                "Le misure preventive e protettive, integrative rispetto a quelle contenute nel PSC quando previsto, "
                "adottate in relazione ai rischi connessi alle lavorazioni dell'impresa in questo cantiere sono "
                "individuate nelle schede di rischio elencate di seguito. Le misure di ciascuna scheda, con i rischi, "
                "i dispositivi di protezione collettiva e individuale e le istruzioni per gli addetti, sono riportate "
                "per esteso nelle «Schede di rischio» allegate al presente POS, stampate a parte."));
            c.table({{QStringLiteral("N."), 8},
                     {QStringLiteral("Scheda di rischio"), 62},
                     {QStringLiteral("Lavorazioni interessate"), 30}},
                    table);
        });
    return withRows(std::move(section), std::move(rows));
}

std::unique_ptr<Report> makeProcedures(QList<store::DbRow> rows) {
    // Built as ProceduresSection so that the POS's sentence label drives the lead and the empty
    // sentence; grouped by procedure type.
    auto section = std::make_unique<ProceduresSection>(
        PosReport::kProceduresSlot,
        SectionTexts{.empty = QStringLiteral("Nessuna procedura complementare o di dettaglio è indicata.")},
        [](ReportComposer& c, const QList<store::DbRow>& rows) {
            c.heading(cell(rows.first(), "Tipo"), 3);
            QStringList items;
            for (const store::DbRow& row : rows) {
                items.append(cell(row, "procedure"));
            }
            c.bulletList(items);
        },
        [](const store::DbRow& row) { return keyOf(row, {"Tipo"}); });
    // Called only for its effect on the section's label of that name, which lead() and
    // saysWhenEmpty() later read.
    section->label(PosReport::kProceduresLabel);
    return withRows(std::move(section), std::move(rows));
}

std::unique_ptr<Report> makeProtection(QList<store::DbRow> rows) {
    // Grouped by CODICE_PERS, so each worker gets a heading with their roles and one table of
    // delivered protective equipment.
    auto section = grouped(
        PosReport::kProtectionSlot,
        {.intro = QStringLiteral("Dispositivi di protezione individuale consegnati a ciascun lavoratore occupato in "
                                 "cantiere (D.Lgs. 81/2008, artt. 74–79)."),
         .empty = QStringLiteral(
             "Nessun dispositivo di protezione individuale risulta consegnato ai lavoratori del cantiere.")},
        [](ReportComposer& c, const QList<store::DbRow>& rows) {
            workerHeading(c, rows);
            QList<QStringList> table;
            // A worker with two job roles comes twice per record, so rows are reduced to one per
            // ID before the table.
            for (const store::DbRow& row : oncePerRecord(rows)) {
                table.append({cell(row, "DPI"), cell(row, "PROTEZIONE"), cell(row, "USO"), dateCell(row, "DATA_dpi")});
            }
            c.table({{QStringLiteral("DPI"), 22},
                     {QStringLiteral("Protezione"), 24},
                     {QStringLiteral("Uso"), 40},
                     {QStringLiteral("Consegna"), 14}},
                    table);
        },
        [](const store::DbRow& row) { return QString::number(row.integer(QStringLiteral("CODICE_PERS"))); });
    return withRows(std::move(section), std::move(rows));
}

std::unique_ptr<Report> makeTraining(QList<store::DbRow> rows) {
    // Same per-worker layout as the protective equipment part, with one line per course record.
    auto section = grouped(
        PosReport::kTrainingSlot,
        {.intro = QStringLiteral("Attività di informazione, formazione e addestramento svolte da ciascun lavoratore "
                                 "occupato in cantiere (D.Lgs. 81/2008, artt. 36 e 37); gli attestati sono conservati "
                                 "dall'impresa."),
         .empty = QStringLiteral(
             "Nessun corso di informazione o formazione risulta registrato per i lavoratori del cantiere.")},
        [](ReportComposer& c, const QList<store::DbRow>& rows) {
            workerHeading(c, rows);
            QList<QStringList> table;
            for (const store::DbRow& row : oncePerRecord(rows)) {
                table.append({cell(row, "Argomento"), cell(row, "Contenuti"), cell(row, "Abilitazione"),
                              dateCell(row, "data_corso")});
            }
            c.table({{QStringLiteral("Argomento"), 34},
                     {QStringLiteral("Contenuti"), 26},
                     {QStringLiteral("Abilitazione"), 26},
                     {QStringLiteral("Data"), 14}},
                    table);
        },
        [](const store::DbRow& row) { return QString::number(row.integer(QStringLiteral("CODICE_PERS"))); });
    return withRows(std::move(section), std::move(rows));
}

std::unique_ptr<Report> makeAttachments(QList<store::DbRow> rows) {
    auto section = grouped(
        PosReport::kAttachmentsSlot,
        {.intro = QStringLiteral("Sono allegati al presente POS, e ne fanno parte integrante, i documenti elencati di "
                                 "seguito; quelli obbligatori accompagnano ogni POS."),
         .empty = QStringLiteral("Nessun documento è allegato al presente POS.")},
        [](ReportComposer& c, const QList<store::DbRow>& rows) {
            // Grouped by the kind column. Kind "a" and kind "b" get fixed headings, compared
            // case-insensitively, and any other kind is shown in parentheses.
            const QString kind = cell(rows.first(), "tipo");
            c.heading(same(kind, "a")   ? QStringLiteral("Documenti della sicurezza")
                      : same(kind, "b") ? QStringLiteral("Altri documenti")
                                        : QStringLiteral("Documenti (%1)").arg(kind),
                      3);
            QList<QStringList> table;
            for (const store::DbRow& row : rows) {
                // Any non-zero value of the obbligatorio column prints "Sì", and zero prints "No".
                table.append({cell(row, "Allegato"), row.integer(QStringLiteral("obbligatorio")) != 0
                                                         ? QStringLiteral("Sì")
                                                         : QStringLiteral("No")});
            }
            c.table({{QStringLiteral("Allegato"), 84}, {QStringLiteral("Obbligatorio"), 16}}, table);
        },
        [](const store::DbRow& row) { return keyOf(row, {"tipo"}); });
    return withRows(std::move(section), std::move(rows));
}

}  // namespace output::posreport
