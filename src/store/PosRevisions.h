#pragma once

#include <QDate>
#include <QList>
#include <QString>

namespace store {

class Database;

// One issue of a POS's document.
struct PosRevision {
    int number = 0;  // 0: the first issue
    QDate date;      // invalid when unknown
    QString description;
    QString author;
};

// The revisions of a POS (POS_REVISIONI): the first issue, "Rev. 00", and each revision recorded
// since, numbered on. A POS that has none recorded has its first issue alone, dated when the POS
// was drawn up. Every function throws DatabaseError.
class PosRevisions {
public:
    static const QString kFirstIssue;  // "Prima emissione"

    // "Rev. 00", "Rev. 01", ...
    static QString label(int number);

    // In order, from the first issue.
    static QList<PosRevision> list(Database& db, qint64 idpos);
    // The last of the list: the revision the document is at.
    static PosRevision current(Database& db, qint64 idpos);

    // Why a new revision with these data cannot be recorded after the current one; empty when it can.
    static QString refusal(const PosRevision& current, const QDate& date, const QString& description);
    // Records the next revision, in one transaction with the first issue when that was not stored
    // yet. Returns what was stored. Throws DatabaseError also when refusal() gives a reason.
    static PosRevision record(Database& db, qint64 idpos, const QDate& date, const QString& description,
                              const QString& author);
};

}  // namespace store
