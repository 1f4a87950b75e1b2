#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace store {
class Database;
}

namespace output {

// A rule of the coherence check, as a line of the rules file: where its words are looked for (the
// POS's activities or its ticked special risks), the words, where what they require is looked for
// (the POS's equipment, its attachments, or its risk cards linked to some work phase), the words of
// what they require, and the warning ("%1": the activity or the special risk's number).
struct CoherenceRule {
    enum class Source { Activity, SpecialRisk };
    enum class Target { Equipment, Attachments, Cards };
    Source source = Source::Activity;
    QStringList words;
    Target target = Target::Equipment;
    QStringList required;
    QString warning;
};

// Warnings about parts of a POS that do not agree with each other: an activity that needs scaffolding
// or lifting equipment the equipment list lacks, an asbestos activity without the asbestos work plan
// among the attachments, a ticked special risk without a card about it (rules as data:
// data/catalogues/coerenza/COERENZA_POS.csv, extended by the data root's Regole/COERENZA_POS.csv),
// and every risk card set to all the work phases of a POS that has several. Warnings never stop a
// print.
class PosCoherenceCheck {
public:
    static const QString kShippedRules;  // ":/catalogues/coerenza/COERENZA_POS.csv"
    static const QString kUserRules;     // "Regole/COERENZA_POS.csv" in the data root

    // The rules of a rules file; false with the error (in Italian, naming the line) when it is not
    // well formed. Lines starting with "#" are comments; the first other line names the columns.
    static bool parseRules(const QByteArray& csv, QList<CoherenceRule>* rules, QString* error);
    // Whether a text holds one of the words: whole words, ignoring case; a word ending in "*" is
    // the start of a word; words of several parts are found in a row.
    static bool mentions(const QString& text, const QStringList& words);

    // The warnings of the POS with the shipped rules and the data root's. Throws store::DatabaseError.
    static QStringList warnings(store::Database& db, qint64 idpos);
    static QStringList warnings(store::Database& db, qint64 idpos, const QList<CoherenceRule>& rules);
};

}  // namespace output
