#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace store {

class Database;

struct EmergencyNumber {
    QString service;
    QString number;
    bool operator==(const EmergencyNumber&) const = default;
};

// Duties of a role on this site, beside the duties the law gives it.
struct RoleDuties {
    QString role;
    QString duties;
    bool operator==(const RoleDuties&) const = default;
};

// What a POS says about its own site beyond the general data: the firm's role and the lead
// contractor, the PSC it refers to, how long the firm works there, the emergency numbers and the
// nearest emergency room, the duties of each role on this site and the site layout drawing. It
// belongs to the site: a POS made from another does not take it over.
struct PosSiteData {
    enum class DrawingChange { Keep, Replace, Remove };

    QString firmRole;        // one of PosSiteRecord::firmRoles(), or empty
    QString leadContractor;  // the impresa affidataria when it is not the firm
    QString pscTitle;
    QDate pscDate;                    // invalid when not stated
    std::optional<bool> pscAccepted;  // nothing when not stated
    QString pscAdditions;             // what this POS adds to the PSC
    QDate endDate;                    // expected end of the firm's work; invalid when not stated
    QString duration;                 // "120 giorni naturali e consecutivi"
    QString emergencyRoom;            // the nearest emergency room
    QString emergencyRoomAddress;
    QString emergencyRoomDirections;  // how to reach it from the site
    QList<EmergencyNumber> emergencyNumbers;
    QList<RoleDuties> roleDuties;
    QString drawingTitle;
    QString drawingFileName;  // the drawing's file name; empty when the POS has none
    // What a save does with the stored drawing; drawingData holds the new file for Replace.
    DrawingChange drawingChange = DrawingChange::Keep;
    QByteArray drawingData;

    bool operator==(const PosSiteData&) const = default;
};

// Reading and writing a POS's site data (POS_CANTIERE, POS_NUMERI_EMERGENZA, POS_COMPITI_CANTIERE,
// POS_PLANIMETRIA). The drawing is kept in the database, so that a backup and a POS moved to another
// machine carry it. Failures throw DatabaseError; a save is one transaction.
class PosSiteRecord {
public:
    // "Impresa affidataria", "Impresa esecutrice", "Impresa subappaltatrice".
    static const QStringList& firmRoles();
    // The number every new POS starts with: "Numero unico di emergenza europeo", "112".
    static EmergencyNumber europeanEmergencyNumber();
    // The largest drawing file the POS keeps, in bytes.
    static constexpr qint64 kDrawingLimit = 20 * 1024 * 1024;

    // The rows a new POS starts with: the 112 number.
    static void seed(Database& db, qint64 idpos);
    // The site data of a POS; the drawing's name only (drawingData stays empty).
    static PosSiteData load(Database& db, qint64 idpos);
    static void save(Database& db, qint64 idpos, const PosSiteData& data);

    struct Drawing {
        QString fileName;
        QByteArray data;
    };
    static std::optional<Drawing> drawing(Database& db, qint64 idpos);
    // Whether the bytes are a PDF file (else they are taken for a picture).
    static bool isPdf(const QByteArray& data);
};

}  // namespace store
