#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace store {

class Database;
class DbRow;

// One piece of the firm's equipment (a row of ATTREZZATURE): a provisional work, a tool, a
// vehicle, an operating machine or an installation.
struct EquipmentItem {
    qint64 id = 0;     // id_a; 0 for an item not stored yet
    QString name;      // Attrezzatura, e.g. "Betoniera a bicchiere"
    QString maker;     // Marca
    QString model;     // Modello: model, serial number or number plate
    QString typology;  // Tipologia, one of EquipmentRegistry::typologies()
    QString serialNumber;
    int year = 0;                     // of manufacture; 0 not stated
    std::optional<bool> ceMarking;    // not stated when empty
    QString inailNumber;              // the matricola INAIL gives at the putting into service
    qint64 courseType = 0;            // the operator's qualification, a CORSI_TIPI row; 0 none
    qint64 checkKind = 0;             // the periodic check, a VERIFICHE_TIPI row; 0 none
    QDate lastCheck;                  // the last periodic check; invalid when none recorded
    std::optional<double> noise;      // declared sound pressure, dB(A)
    std::optional<double> vibration;  // declared vibration, m/s2
    QString vibrationKind;            // one of EquipmentRegistry::vibrationKinds(), or empty

    // Names the item in lists and messages: name, make and model.
    QString description() const;
};

// The equipment registry: its typologies and groups, the rules of a valid item, and its reads
// and writes. Failures of the store throw DatabaseError.
class EquipmentRegistry {
public:
    struct Typology {
        QString name;  // Tipologia
        int code;      // COD_A
    };
    // The groups in which the POS lists the equipment.
    enum class Group { ProvisionalWorks, Machines, Installations };

    // "Opere Provvisionali" 1, "Attrezzature" 2, "Veicoli" 3, "Macchine Operatrici" 4, "Impianti" 5.
    static const QList<Typology>& typologies();
    // The code of a typology's name (letter case ignored); 0 for none of them.
    static int codeOf(const QString& typology);
    // Provisional works 1; machines 2, 3 and 4; installations 5.
    static Group groupOf(int code);
    static int firstCode(Group group);
    static int lastCode(Group group);

    // "mano-braccio", "corpo intero".
    static const QStringList& vibrationKinds();

    static const QString kMissingData;  // "Attenzione è necessario inserire tutti i dati!"
    // Why the item cannot be stored on the day `today`, or an empty text.
    static QString refusal(const EquipmentItem& item, const QDate& today);

    // Writes the item: over its row when it has an id whose row still exists, otherwise as a new
    // row. Gives the row's id. The code COD_A follows the typology. Refused items throw with the
    // refusal.
    static qint64 save(Database& db, const EquipmentItem& item, const QDate& today);
    // Removes the row; false when there was none. The POS rows keep their link, which no POS list
    // shows any more.
    static bool remove(Database& db, qint64 id);
    // How many POS list the item.
    static int posCount(Database& db, qint64 id);

    static std::optional<EquipmentItem> read(Database& db, qint64 id);
    static EquipmentItem fromRow(const DbRow& row);

    // Every row with the names of its course type (CORSO) and of its kind of check (VERIFICA)
    // and the check's interval (MESI), by typology, id_a, name, make, model.
    static QList<DbRow> rows(Database& db);
    // The items of a group, as the POS picks them: id_a, Attrezzatura, Marca, Modello, Tipologia,
    // COD_A, in the order they were stored.
    static QList<DbRow> ofGroup(Database& db, Group group);
    // The same row of one item, or nothing when it is not in the registry.
    static std::optional<DbRow> rowOf(Database& db, qint64 id);

    // The choice lists of the window: the distinct names; the makes recorded for a name, once per
    // typology; the models recorded for a name and make, once per typology.
    static QStringList names(Database& db);
    static QStringList makers(Database& db, const QString& name);
    static QStringList models(Database& db, const QString& name, const QString& maker);
};

}  // namespace store
