/*
 * Checks one POS for coherence between its activities or special risks and what it lists. Rules
 * come from a shipped CSV and, when present, a user CSV under the data root, read in that order.
 * Each rule has words to look for in the activities or among the risk numbers, and required words
 * that some equipment, attachment or linked risk card must mention. When none does, every matching
 * activity or risk gives the rule's warning with that subject filled in. A rule file that cannot
 * be read or parsed adds a line after the warnings rather than stopping the check.
 */
#include "output/PosCoherenceCheck.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <algorithm>

#include "store/DbRow.h"
#include "store/PosActivityRows.h"
#include "store/PosListings.h"
#include "store/PosRiskCards.h"
#include "store/RiskCardLibrary.h"
#include "util/AppPaths.h"
#include "util/CsvReader.h"

namespace output {

namespace {

// Added when every linked card applies to all phases; see the end of warnings.
const QString kAllPhasesWarning = QStringLiteral(
    "Tutte le schede di rischio valgono per «Tutte» le lavorazioni: collegare ogni scheda alle sue fasi di lavoro");

// Fields hold words separated by '|'. Each is trimmed and blanks are dropped; for example, "a | b
// c ||" gives ["a", "b c"].
QStringList splitWords(const QString& field) {
    QStringList words;
    for (const QString& word : field.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        if (!word.trimmed().isEmpty()) {
            words.append(word.trimmed());
        }
    }
    return words;
}

QRegularExpression wordPattern(const QString& word) {
    // A trailing '*' makes a stem, which matches at the start of a longer word: "abc*" matches
    // "abcde", while "abc" does not.
    const bool stem = word.endsWith(QLatin1Char('*'));
    QStringList parts = (stem ? word.chopped(1) : word).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& part : parts) {
        part = QRegularExpression::escape(part);
    }
    // Spaces inside a word match any run of whitespace, and the lookbehind requires a word start;
    // for example, "a b" becomes (?<![\w])a\s+b(?![\w]).
    QString pattern = QStringLiteral("(?<![\\w])") + parts.join(QStringLiteral("\\s+"));
    if (!stem) {
        pattern += QStringLiteral("(?![\\w])");
    }
    // Unicode properties make \w take in accented letters, so a match cannot begin or end inside
    // such a word.
    return QRegularExpression(
        pattern, QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

// Makes one text per row from the named columns, trimmed and joined with a space.
QStringList column(const QList<store::DbRow>& rows, std::initializer_list<const char*> columns) {
    QStringList texts;
    for (const store::DbRow& row : rows) {
        QStringList parts;
        for (const char* name : columns) {
            parts.append(row.text(QString::fromLatin1(name)).trimmed());
        }
        texts.append(parts.join(QLatin1Char(' ')));
    }
    return texts;
}

bool anyMentions(const QStringList& texts, const QStringList& words) {
    return std::any_of(texts.cbegin(), texts.cend(),
                       [&words](const QString& text) { return PosCoherenceCheck::mentions(text, words); });
}

// The shipped file is always tried, so its absence is reported; the user file is read only if it
// exists.
QList<CoherenceRule> loadRules(QStringList* problems) {
    QList<CoherenceRule> rules;
    const QList<std::pair<QString, bool>> files{{PosCoherenceCheck::kShippedRules, true},
                                                {util::AppPaths::inDataRoot(PosCoherenceCheck::kUserRules), false}};
    for (const auto& [path, shipped] : files) {
        QFile file(path);
        if (!shipped && !file.exists()) {
            continue;
        }
        QString error;
        if (!file.open(QIODevice::ReadOnly)) {
            error = file.errorString();
        } else if (PosCoherenceCheck::parseRules(file.readAll(), &rules, &error)) {
            continue;
        }
        problems->append(QStringLiteral("Regole di coerenza non lette da %1: %2").arg(path, error));
    }
    return rules;
}

}  // namespace

const QString PosCoherenceCheck::kShippedRules = QStringLiteral(":/catalogues/coerenza/COERENZA_POS.csv");
const QString PosCoherenceCheck::kUserRules = QStringLiteral("Regole/COERENZA_POS.csv");

// The first record that is not a comment is the header. Its names are matched by upper case, and
// extra columns are ignored. Any bad row fails the whole text and leaves rules untouched.
bool PosCoherenceCheck::parseRules(const QByteArray& csv, QList<CoherenceRule>* rules, QString* error) {
    QList<util::CsvReader::Record> records;
    if (!util::CsvReader::parse(csv, &records, error)) {
        return false;
    }
    QList<CoherenceRule> parsed;
    QHash<QString, qsizetype> columns;
    for (const util::CsvReader::Record& record : records) {
        // Rows whose first field starts with '#' are comments, before the header as well as after
        // it.
        if (record.fields.value(0).trimmed().startsWith(QLatin1Char('#'))) {
            continue;
        }
        if (columns.isEmpty()) {
            for (qsizetype i = 0; i < record.size(); ++i) {
                // If a name appears twice, insert keeps the later column.
                columns.insert(record.fields.at(i).trimmed().toUpper(), i);
            }
            for (const char* name : {"ORIGINE", "PAROLE", "CERCA_IN", "RICHIESTO", "AVVISO"}) {
                if (!columns.contains(QString::fromLatin1(name))) {
                    *error = QStringLiteral("riga %1: manca la colonna %2").arg(record.line).arg(QLatin1String(name));
                    return false;
                }
            }
            continue;
        }
        const auto field = [&](const char* name) {
            // value() gives an empty string for a field a short row lacks, which the empty checks
            // below then reject where it matters.
            return record.fields.value(columns.value(QString::fromLatin1(name))).trimmed();
        };
        CoherenceRule rule;
        const QString source = field("ORIGINE").toLower();
        const QString target = field("CERCA_IN").toLower();
        // The value is compared in lower case, so "Attività" and "ATTIVITA" are both accepted.
        if (source == QLatin1String("attivita") || source == QLatin1String("attività")) {
            rule.source = CoherenceRule::Source::Activity;
        } else if (source == QLatin1String("rischio")) {
            rule.source = CoherenceRule::Source::SpecialRisk;
        } else {
            *error = QStringLiteral("riga %1: ORIGINE «%2» non è «attivita» né «rischio»").arg(record.line).arg(source);
            return false;
        }
        if (target == QLatin1String("attrezzature")) {
            rule.target = CoherenceRule::Target::Equipment;
        } else if (target == QLatin1String("allegati")) {
            rule.target = CoherenceRule::Target::Attachments;
        } else if (target == QLatin1String("schede")) {
            rule.target = CoherenceRule::Target::Cards;
        } else {
            *error = QStringLiteral("riga %1: CERCA_IN «%2» non è «attrezzature», «allegati» né «schede»")
                         .arg(record.line)
                         .arg(target);
            return false;
        }
        rule.words = splitWords(field("PAROLE"));
        rule.required = splitWords(field("RICHIESTO"));
        rule.warning = field("AVVISO");
        if (rule.words.isEmpty() || rule.required.isEmpty() || rule.warning.isEmpty()) {
            *error = QStringLiteral("riga %1: PAROLE, RICHIESTO e AVVISO non possono essere vuoti").arg(record.line);
            return false;
        }
        parsed.append(rule);
    }
    // Rules are added only here, after every row has passed.
    rules->append(parsed);
    return true;
}

bool PosCoherenceCheck::mentions(const QString& text, const QStringList& words) {
    // A check matches the same few words against every activity: each is compiled once.
    thread_local QHash<QString, QRegularExpression> patterns;
    return std::any_of(words.cbegin(), words.cend(), [&text](const QString& word) {
        auto found = patterns.constFind(word);
        if (found == patterns.constEnd()) {
            found = patterns.insert(word, wordPattern(word));
        }
        // The pattern may match anywhere in the text, not only the whole text.
        return found->match(text).hasMatch();
    });
}

QStringList PosCoherenceCheck::warnings(store::Database& db, qint64 idpos) {
    QStringList problems;
    const QList<CoherenceRule> rules = loadRules(&problems);
    // Problems with the rule files follow the rule warnings.
    return warnings(db, idpos, rules) + problems;
}

QStringList PosCoherenceCheck::warnings(store::Database& db, qint64 idpos, const QList<CoherenceRule>& rules) {
    const QList<store::DbRow> activities = store::PosActivityRows::allActivities(db, idpos);
    const QStringList risks = column(store::PosActivityRows::presentRisks(db, idpos), {"num"});
    const QStringList equipment = column(store::PosListings::equipmentNames(db, idpos), {"ATTREZZATURA", "tipologia"});
    const QStringList attachments = column(store::PosListings::attachmentNames(db, idpos), {"Allegato"});
    const QList<store::DbRow> cards = store::PosRiskCards::links(db, idpos);
    QStringList linkedCards;
    int allPhases = 0;
    for (const store::DbRow& card : cards) {
        // A card with no phases, or with the "none" value, counts as not linked. One set to "all"
        // is linked and counted.
        const QString phases = card.text(QStringLiteral("Lavorazioni")).trimmed();
        if (phases.isEmpty() || phases.compare(store::RiskCardLibrary::kNone, Qt::CaseInsensitive) == 0) {
            continue;
        }
        linkedCards.append(card.text(QStringLiteral("Scheda")).trimmed());
        if (phases.compare(store::RiskCardLibrary::kAll, Qt::CaseInsensitive) == 0) {
            ++allPhases;
        }
    }

    QStringList items;
    for (const CoherenceRule& rule : rules) {
        // Cards are checked against linkedCards only, so an unlinked card never satisfies a rule.
        const QStringList& found = rule.target == CoherenceRule::Target::Equipment     ? equipment
                                   : rule.target == CoherenceRule::Target::Attachments ? attachments
                                                                                       : linkedCards;
        // The rule holds if any listed item mentions any required word; it then warns about
        // nothing.
        if (anyMentions(found, rule.required)) {
            continue;
        }
        QStringList subjects;
        if (rule.source == CoherenceRule::Source::Activity) {
            for (const store::DbRow& activity : activities) {
                const QString text = activity.text(QStringLiteral("ATTIVITA")).trimmed();
                // Each matching activity becomes a subject "NUM - text"; for example, "3 - text".
                if (mentions(text, rule.words)) {
                    subjects.append(
                        QStringLiteral("%1 - %2").arg(activity.text(QStringLiteral("NUM")).trimmed(), text));
                }
            }
        } else {
            for (const QString& risk : risks) {
                // Risks are compared for whole, case-insensitive equality with a word; stems and
                // inner spaces have no effect here.
                if (rule.words.contains(risk, Qt::CaseInsensitive)) {
                    subjects.append(risk);
                }
            }
        }
        for (const QString& subject : subjects) {
            // Every "%1" in the warning becomes the subject; for example, "check %1" with "3 -
            // text" gives "check 3 - text".
            const QString item = QString(rule.warning).replace(QLatin1String("%1"), subject);
            // The same text from two rules or subjects appears once, in first-found order.
            if (!items.contains(item)) {
                items.append(item);
            }
        }
    }
    // A card set to all the phases of a POS with several says nothing of where its risk is met.
    if (activities.size() > 1 && !linkedCards.isEmpty() && allPhases == linkedCards.size()) {
        items.append(kAllPhasesWarning);
    }
    return items;
}

}  // namespace output
