/*
 * Describes the five kinds of data that can be imported (clients, self-employed workers, workers,
 * equipment and hazardous substances), each as an ImportProfile with its table, key column, read
 * query, fields and rules for spotting a record that is already there. profiles() builds them, and
 * all() keeps them in a static list, so the pointers given by forKey and field stay valid for the
 * whole run. columnFor matches a file's headings to columns through normalised. A profile may also
 * carry a function that completes or rewrites each row against the target database.
 */
#include "store/ImportProfile.h"

#include "store/Database.h"

namespace store {

namespace {

using Kind = ImportField::Kind;

// Every field starts as optional Text; required and ofKind each change one member of a copy, so
// they nest as required(text(...)).
ImportField text(const QString& column, const QString& caption, QStringList aliases = {}) {
    return {column, caption, Kind::Text, false, 255, std::move(aliases)};
}

ImportField required(ImportField field) {
    field.required = true;
    return field;
}

ImportField ofKind(ImportField field, Kind kind) {
    field.kind = kind;
    return field;
}

// NFD splits an accented letter into its base letter and a combining mark, and only letters and
// digits are kept, upper-cased. So "Città" gives "CITTA", "E-mail" and "Email" both give "EMAIL",
// and "P IVA" gives "PIVA".
QString normalised(const QString& heading) {
    QString plain;
    for (const QChar c : heading.normalized(QString::NormalizationForm_D)) {
        if (c.isLetterOrNumber()) {
            plain += c.toUpper();
        }
    }
    return plain;
}

// Identity, address and contacts: the same for clients and the self-employed.
QList<ImportField> companyFields() {
    // Only the company name is required. A heading of "Nome", "Denominazione" or "Cliente" also
    // maps to RAG_SOCIALE.
    return {required(text(QStringLiteral("RAG_SOCIALE"), QStringLiteral("Ragione sociale"),
                          {QStringLiteral("Nome"), QStringLiteral("Denominazione"), QStringLiteral("Cliente")})),
            text(QStringLiteral("COD_TIPOLOGIA"), QStringLiteral("Tipologia")),
            text(QStringLiteral("COD_FISCALE"), QStringLiteral("Codice fiscale"), {QStringLiteral("CF")}),
            text(QStringLiteral("PART_IVA"), QStringLiteral("Partita IVA"),
                 {QStringLiteral("P IVA"), QStringLiteral("PIVA"), QStringLiteral("IVA")}),
            text(QStringLiteral("VIA"), QStringLiteral("Indirizzo"), {QStringLiteral("Via")}),
            text(QStringLiteral("COD_COMUNE"), QStringLiteral("Comune"), {QStringLiteral("Città")}),
            text(QStringLiteral("COD_PROVINCIA"), QStringLiteral("Provincia"), {QStringLiteral("Prov")}),
            text(QStringLiteral("CAP"), QStringLiteral("CAP")),
            text(QStringLiteral("N_TEL_1"), QStringLiteral("Telefono"), {QStringLiteral("Tel")}),
            text(QStringLiteral("N_TEL_2"), QStringLiteral("Telefono 2")),
            text(QStringLiteral("N_FAX_1"), QStringLiteral("Fax")),
            text(QStringLiteral("N_FAX_2"), QStringLiteral("Fax 2")),
            text(QStringLiteral("EMAIL_1"), QStringLiteral("E-mail"), {QStringLiteral("Email"), QStringLiteral("PEC")}),
            text(QStringLiteral("EMAIL_2"), QStringLiteral("E-mail 2")),
            text(QStringLiteral("SITO_WEB"), QStringLiteral("Sito web"))};
}

// Each inner list is one set of columns. PART_IVA is always included; the name is added as a
// second set only when byName is true, which the clients profile asks for and the self-employed
// profile does not.
QList<QStringList> companyDuplicates(bool byName) {
    QList<QStringList> rules{{QStringLiteral("PART_IVA")}};
    if (byName) {
        rules.append({QStringLiteral("RAG_SOCIALE")});
    }
    return rules;
}

// The equipment's typology: its code from its name or the other way round.
QString completeEquipment(QVariantMap& row, Database&) {
    // The position in this list plus one is the code: "Opere Provvisionali" is 1 and "Impianti" is
    // 5.
    static const QStringList kinds{QStringLiteral("Opere Provvisionali"), QStringLiteral("Attrezzature"),
                                   QStringLiteral("Veicoli"), QStringLiteral("Macchine Operatrici"),
                                   QStringLiteral("Impianti")};
    const QString name = row.value(QStringLiteral("Tipologia")).toString().trimmed();
    const QVariant code = row.value(QStringLiteral("COD_A"));
    int index = -1;
    // A COD_A value takes precedence over the name. For example, COD_A 4 gives index 3, "Macchine
    // Operatrici", whatever Tipologia said.
    if (code.isValid() && !code.isNull()) {
        index = code.toInt() - 1;
    } else {
        // Without a code, the name is compared ignoring case. The names in the list all differ, so
        // at most one of them matches.
        for (qsizetype i = 0; i < kinds.size(); ++i) {
            if (kinds.at(i).compare(name, Qt::CaseInsensitive) == 0) {
                index = int(i);
            }
        }
    }
    // An out-of-range code such as 0 or 6, and a name that is not in the list, both end here with
    // an error that quotes the list.
    if (index < 0 || index >= kinds.size()) {
        return QStringLiteral("tipologia «%1» sconosciuta (ammesse: %2)").arg(name, kinds.join(QStringLiteral(", ")));
    }
    // Both columns are rewritten, so the row leaves with a code from 1 to 5 and the list's own
    // spelling of the name.
    row.insert(QStringLiteral("COD_A"), index + 1);
    row.insert(QStringLiteral("Tipologia"), kinds.at(index));
    return {};
}

// The worker's role is written as its key in this file's list of roles, found by name; a role the
// list lacks leaves the worker without one.
QString completeWorker(QVariantMap& row, Database& target) {
    // When several roles share a name, the lowest ID_Q is used.
    static const char* const kRoleByName = "SELECT ID_Q FROM QUALIFICA WHERE QUALIFICA = ? ORDER BY ID_Q LIMIT 1";
    // take removes QUALIFICA from the row, so the role name itself never reaches a column; only
    // the ID_Q that is looked up can.
    const QString role = row.take(QStringLiteral("QUALIFICA")).toString().trimmed();
    if (!role.isEmpty()) {
        const QVariant id = target.scalar(kRoleByName, {role});
        // Only a valid result is written. The function returns empty text in every case, so an
        // unknown role never stops the row.
        if (id.isValid()) {
            row.insert(QStringLiteral("ID_Q"), id);
        }
    }
    return {};
}

QList<ImportProfile> profiles() {
    // The clients' read query keeps only rows whose eliminato is 0 or Null; the other profiles
    // read their whole table.
    ImportProfile clients{QStringLiteral("impclienti"),
                          QStringLiteral("Committenti"),
                          QStringLiteral("ANACLIENTI"),
                          QStringLiteral("COD_CLI"),
                          QStringLiteral("SELECT * FROM ANACLIENTI WHERE eliminato = 0 OR eliminato IS NULL"),
                          companyFields(),
                          companyDuplicates(true),
                          {QStringLiteral("RAG_SOCIALE")},
                          {}};

    // LaData is read as a date. Self-employed workers are matched only by PART_IVA, not by name.
    ImportProfile selfEmployed{
        QStringLiteral("impfornitori"),
        QStringLiteral("Autonomi"),
        QStringLiteral("ANAFORNITORI"),
        QStringLiteral("cod_For"),
        QStringLiteral("SELECT * FROM ANAFORNITORI"),
        companyFields() +
            QList<ImportField>{
                text(QStringLiteral("qualifica"), QStringLiteral("Qualifica"), {QStringLiteral("Mestiere")}),
                text(QStringLiteral("CLASSE"), QStringLiteral("Classe")),
                text(QStringLiteral("INDICE"), QStringLiteral("Indice")),
                text(QStringLiteral("NOTE"), QStringLiteral("Note")),
                ofKind(text(QStringLiteral("LaData"), QStringLiteral("Data qualifica")), Kind::Date)},
        companyDuplicates(false),
        {QStringLiteral("RAG_SOCIALE")},
        {}};

    // The join gives each worker its role name as QUALIFICA, the same column as the Mansione
    // field, which completeWorker turns back into ID_Q. A worker counts as already present by
    // fiscal code or, separately, by matricola.
    ImportProfile workers{
        QStringLiteral("imppersonale"),
        QStringLiteral("Lavoratori"),
        QStringLiteral("ANAPERSONALE"),
        QStringLiteral("CODICE_PERS"),
        QStringLiteral("SELECT ANAPERSONALE.*, QUALIFICA.QUALIFICA AS QUALIFICA FROM ANAPERSONALE "
                       "LEFT JOIN QUALIFICA ON QUALIFICA.ID_Q = ANAPERSONALE.ID_Q"),
        {required(text(QStringLiteral("MATRICOLA"), QStringLiteral("Matricola"))),
         required(text(QStringLiteral("COGNOME"), QStringLiteral("Cognome"))),
         text(QStringLiteral("NOME"), QStringLiteral("Nome")),
         ofKind(text(QStringLiteral("DATA_NASCITA"), QStringLiteral("Data di nascita"), {QStringLiteral("Nato il")}),
                Kind::Date),
         text(QStringLiteral("LUOGO"), QStringLiteral("Comune di nascita"), {QStringLiteral("Luogo di nascita")}),
         text(QStringLiteral("LUOGO_p"), QStringLiteral("Provincia di nascita")),
         text(QStringLiteral("COD_FISCALE"), QStringLiteral("Codice fiscale"), {QStringLiteral("CF")}),
         text(QStringLiteral("VIA"), QStringLiteral("Indirizzo"), {QStringLiteral("Via")}),
         text(QStringLiteral("COMUNE"), QStringLiteral("Comune")),
         text(QStringLiteral("PROV"), QStringLiteral("Provincia")), text(QStringLiteral("CAP"), QStringLiteral("CAP")),
         text(QStringLiteral("TEL1"), QStringLiteral("Telefono")),
         text(QStringLiteral("CELLULARE"), QStringLiteral("Cellulare")),
         text(QStringLiteral("TIT_STUDIO"), QStringLiteral("Titolo di studio")),
         ofKind(text(QStringLiteral("DATA_ASSUNZIONE"), QStringLiteral("Data di assunzione")), Kind::Date),
         ofKind(text(QStringLiteral("DATA_CESSAZIONE"), QStringLiteral("Data di cessazione")), Kind::Date),
         text(QStringLiteral("QUALIFICA"), QStringLiteral("Mansione"), {QStringLiteral("Qualifica")}),
         text(QStringLiteral("ASSUNZIONE"), QStringLiteral("Tipo di assunzione")),
         text(QStringLiteral("LIVELLO"), QStringLiteral("Livello"))},
        {{QStringLiteral("COD_FISCALE")}, {QStringLiteral("MATRICOLA")}},
        {},
        &completeWorker};

    // An item counts as the same only when its name, make and model all match. completeEquipment
    // fills in either the typology code or the typology name from the other.
    ImportProfile equipment{QStringLiteral("impattrezzature"),
                            QStringLiteral("Attrezzature"),
                            QStringLiteral("ATTREZZATURE"),
                            QStringLiteral("id_a"),
                            QStringLiteral("SELECT * FROM ATTREZZATURE"),
                            {required(text(QStringLiteral("Attrezzatura"), QStringLiteral("Attrezzatura"),
                                           {QStringLiteral("Nome"), QStringLiteral("Descrizione")})),
                             text(QStringLiteral("Marca"), QStringLiteral("Marca")),
                             text(QStringLiteral("Modello"), QStringLiteral("Modello"),
                                  {QStringLiteral("Matricola"), QStringLiteral("Targa")}),
                             text(QStringLiteral("Tipologia"), QStringLiteral("Tipologia")),
                             ofKind(text(QStringLiteral("COD_A"), QStringLiteral("Codice tipologia")), Kind::Number)},
                            {{QStringLiteral("Attrezzatura"), QStringLiteral("Marca"), QStringLiteral("Modello")}},
                            {},
                            &completeEquipment};

    // Substances have no completing function, and a substance counts as the same when both its
    // name and its producer match.
    ImportProfile substances{QStringLiteral("impsostanzeper"),
                             QStringLiteral("Sostanze Pericolose"),
                             QStringLiteral("SOSTANZEPER"),
                             QStringLiteral("ID_S"),
                             QStringLiteral("SELECT * FROM SOSTANZEPER"),
                             {required(text(QStringLiteral("SOSTANZA"), QStringLiteral("Sostanza"),
                                            {QStringLiteral("Nome"), QStringLiteral("Prodotto")})),
                              text(QStringLiteral("tipologia"), QStringLiteral("Tipologia")),
                              text(QStringLiteral("PRODUTTORE"), QStringLiteral("Produttore"))},
                             {{QStringLiteral("SOSTANZA"), QStringLiteral("PRODUTTORE")}},
                             {},
                             {}};
    return {clients, selfEmployed, workers, equipment, substances};
}

}  // namespace

// Case is ignored, so "cod_for" finds "cod_For". The returned pointer points into this profile's
// own field list.
const ImportField* ImportProfile::field(const QString& column) const {
    for (const ImportField& f : fields) {
        if (f.column.compare(column, Qt::CaseInsensitive) == 0) {
            return &f;
        }
    }
    return nullptr;
}

QString ImportProfile::columnFor(const QString& heading) const {
    const QString wanted = normalised(heading);
    // A heading made only of spaces or punctuation normalises to empty text and matches nothing.
    if (wanted.isEmpty()) {
        return {};
    }
    // Every field's column and caption are tried before any alias, so another field's alias cannot
    // take a heading that equals one field's caption. Within each pass, the first field in list
    // order wins.
    for (const ImportField& f : fields) {
        if (normalised(f.column) == wanted || normalised(f.caption) == wanted) {
            return f.column;
        }
    }
    for (const ImportField& f : fields) {
        for (const QString& alias : f.aliases) {
            if (normalised(alias) == wanted) {
                return f.column;
            }
        }
    }
    return {};
}

QString ImportProfile::label(const QVariantMap& row) const {
    QStringList words;
    for (const ImportField& f : fields) {
        // A field that is not required is read only while no word has been found yet, so it stands
        // in for a missing required one. For example, a worker row with MATRICOLA "A12", COGNOME
        // "Rossi" and NOME "Mario" gives "Rossi Mario": the matricola is skipped, "Rossi" comes
        // from the required COGNOME, and NOME is skipped here and appended below.
        if (f.required || words.isEmpty()) {
            const QString value = row.value(f.column).toString().trimmed();
            if (!value.isEmpty() && f.column != QLatin1String("MATRICOLA")) {
                words << value;
            }
        }
    }
    // NOME is appended after the loop's words for any row that has a non-empty NOME, whatever the
    // profile.
    if (const QString name = row.value(QStringLiteral("NOME")).toString().trimmed(); !name.isEmpty()) {
        words << name;
    }
    return words.join(u' ');
}

const QList<ImportProfile>& ImportProfile::all() {
    // Built on first use and kept until the program ends.
    static const QList<ImportProfile> list = profiles();
    return list;
}

const ImportProfile* ImportProfile::forKey(const QString& key) {
    for (const ImportProfile& profile : all()) {
        // Keys are compared exactly, letter case included. The pointer points into the static list
        // and stays valid for the whole run; an unknown key gives nullptr.
        if (profile.key == key) {
            return &profile;
        }
    }
    return nullptr;
}

}  // namespace store
