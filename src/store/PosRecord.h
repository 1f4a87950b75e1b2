#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace store {

class Database;
struct PosSiteData;

// The general data of a POS: its work row in `generali` and its row in `POS`, as the POS window
// shows them. Texts are held as shown: a stored single blank reads as an empty text.
struct PosGeneralData {
    QString firmName;     // POS.azienda, never changed once the POS exists
    QString clientName;   // POS.committente
    QVariant clientCode;  // generali.Cod_cli; Null when no client is chosen
    QString description;  // generali.Descrizione
    QString object;       // generali.Oggetto
    QString address;
    QString postalCode;
    QString comune;
    QString province;
    QDate startDate;    // generali.Data_Inizio; invalid when empty
    QDate draftedDate;  // POS.DataR
    QString phone;
    QString designCoordinator;
    QString executionCoordinator;
    QString istat;
    QString rls;
    QString rspp;
    QString doctor;
    QString shift1;
    QString shift2;
    QString shift3;
    QString nightShift;
    int proceduresOption = 3;  // POS.procedure2: 3, 4 or 5
    QString noiseAssessor;
    QDate noiseDate;
    QString vibrationAssessor;
    QDate vibrationDate;
};

// One firm or client entry of the POS window's lists.
struct PartyEntry {
    QString name;
    QString firmPrefix;     // firms: COD_LAVORI (empty when the firm has none)
    qint64 clientCode = 0;  // clients: COD_CLI
};

// The firm's four fields that a POS copies: ISTAT-ATECO code, RLS, RSPP and company doctor.
struct FirmSafetyFields {
    QString istat;
    QString rls;
    QString rspp;
    QString doctor;
};

// Reading and writing the POS record. Every write that touches several rows runs in one
// transaction: it is stored whole or not at all. Failures throw DatabaseError.
class PosRecord {
public:
    static const QString kDefaultFirstShift;  // "dalle 08:00 alle 12:00 e dalle 13:00 alle 17:00"
    static const QString kShiftPlaceholder;   // "dalle --:-- alle --:--"
    static constexpr int kDescriptionLimit = 50;
    static constexpr int kObjectLimit = 255;

    // The three sentences of the procedures option (3, 4 and 5); an empty text for another value.
    static QString proceduresSentence(int option);

    // Stored form of an empty text: a single blank; the way back for showing it.
    static QString stored(const QString& text);
    static QString shown(const QString& storedText);
    // The second, third and night shifts are stored blank also while they hold the placeholder.
    static QString storedShift(const QString& text);

    // Creates the POS of a new work: the `generali` and `POS` rows, the mandatory attachments, the
    // special risks of both sides and the default risk-card selection. Stores, of the data, only
    // what a new POS takes: description, client, firm and the four firm fields. Returns the idpos.
    static qint64 create(Database& db, const QString& workCode, const PosGeneralData& data);
    // Writes the general data of an existing POS; the firm and the work code never change.
    // False when the work has no POS row (nothing is written).
    static bool save(Database& db, const QString& workCode, const PosGeneralData& data);
    // The same with the POS's site data (PosSiteRecord), in the same transaction.
    static bool save(Database& db, const QString& workCode, const PosGeneralData& data, const PosSiteData& site);

    struct Loaded {
        qint64 posId = 0;
        PosGeneralData data;  // a Null date reads as an invalid date
    };
    // The POS of a work, or nothing when the work or its POS row is missing.
    static std::optional<Loaded> load(Database& db, const QString& workCode);
    static bool workExists(Database& db, const QString& workCode);

    // The firm that the POS window offers: the first by name. Nothing when there is no firm.
    static std::optional<PartyEntry> firstFirm(Database& db);
    static std::optional<PartyEntry> firmWithPrefix(Database& db, const QString& prefix);
    static std::optional<FirmSafetyFields> firmSafetyFields(Database& db, const QString& firmName);
    // Clients not marked deleted, by name.
    static QList<PartyEntry> activeClients(Database& db);
    // A client that exists and is not marked deleted.
    static std::optional<PartyEntry> activeClient(Database& db, qint64 clientCode);
};

}  // namespace store
