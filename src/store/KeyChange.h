#pragma once

#include <QJsonObject>
#include <QString>
#include <functional>

namespace store {

// A change of the key of both database files of a data root, done so that nothing can be left
// half-way: the intent is recorded in a journal file of the data root (written whole, then
// renamed), then the work file and the lookup file are re-keyed, then the key material is written
// (the password file, the key's envelope), then the journal is removed. A change cut short - a
// crash, a full disk - is finished or undone by recover() at the next start, whichever the
// files' keys show: finished when both files already have the new key, else every file is put
// back on the old key. The journal records where the two keys are found, never a key itself.
class KeyChange {
public:
    static const QString kFileName;  // "cambio-chiave.json", in the data root

    struct Plan {
        QString from;                   // the key that opens both files now
        QString to;                     // the key they get
        QJsonObject record;             // what the journal keeps to make the plan again (see Planner)
        std::function<void()> prepare;  // before the re-key: material that does not yet count
        std::function<void()> commit;   // after it: the material that says the new key is in force
        std::function<void()> abandon;  // undoes prepare when the change is undone
    };
    // Makes the plan again from a journal's record, after a crash. Throws DatabaseError when the
    // keys it names cannot be found.
    using Planner = std::function<Plan(const QJsonObject& record)>;

    // The steps a change passes, for the tests' fault injection.
    enum class Step { Recorded, Prepared, WorkReKeyed, LookupReKeyed, Committed };

    // Both files must open with plan.from and be of a schema this program knows, or nothing
    // changes. A failure on the way puts the old key back; when even that fails the journal stays
    // for the next start. prepare, commit and abandon may be repeated. Throws DatabaseError.
    static void run(const QString& dataRoot, const Plan& plan);

    enum class Outcome { Nothing, Completed, RolledBack };
    // Finishes or undoes a change the journal shows unfinished. Throws DatabaseError when the
    // files cannot be brought to one key (the journal then stays).
    static Outcome recover(const QString& dataRoot, const Planner& planner);
    static bool isPending(const QString& dataRoot);
    static QString journalPath(const QString& dataRoot);

    // Called at each step; a test throws from it to stop the change there as a crash would.
    static void setFaultForTests(std::function<void(Step)> fault);
};

}  // namespace store
