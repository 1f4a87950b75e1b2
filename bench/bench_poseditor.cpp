// Measures opening a full POS in its window: 40 workers on the site, 10 self-employed, three teams
// of five, 20 procedures and 15 attachments, with the activities, cards, substances and exposure
// rows of a full-size POS, in a registry of 300 workers with their courses (the notices of the site's
// people are worked out on opening). Five runs, each opening the POS afresh and showing it.
//
//   build/bench/bench_poseditor
#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

#include "FakeWindowHost.h"
#include "PosFixture.h"
#include "TestDataRoot.h"
#include "pos/PosWindow.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "store/Transaction.h"
#include "util/ProgramState.h"
#include "util/widgets/SystemSeams.h"

namespace {

// Registry workers all take role id 5 and a 2100 leaving date.
const char* const kAddWorker =
    "INSERT INTO ANAPERSONALE (MATRICOLA, COGNOME, NOME, ID_Q, DATA_CESSAZIONE) VALUES (?, ?, ?, 5, '2100-01-01')";
const char* const kAddCourse = "INSERT INTO FORMAZIONE (codice_pers, Argomento, data_corso) VALUES (?, ?, ?)";
const char* const kAddSelfEmployed = "INSERT INTO ANAFORNITORI (RAG_SOCIALE, PART_IVA, eliminato) VALUES (?, ?, 0)";
const char* const kLinkSelfEmployed = "INSERT INTO POS_AUTONOMI (ID_POS, RAG_SOCIALE) VALUES (?, ?)";
// These are the site's workers as linked to the POS, read in insertion order; team members are
// picked from them.
const char* const kSiteWorkers = "SELECT CODICE_PERS FROM POS_DIPENDENTI WHERE ID_POS = ? ORDER BY ID";
// The POS's existing team rows are removed first, so it ends with just the fifteen rows added
// below.
const char* const kClearTeams = "DELETE FROM POS_ADDETTI WHERE id_pos = ?";
const char* const kAddMember = "INSERT INTO POS_ADDETTI (id_pos, CODICE_PERS, Cod_I) VALUES (?, ?, ?)";
const char* const kAddProcedure = "INSERT INTO \"PROCEDURE\" (Tipo, \"procedure\") VALUES (?, ?)";
const char* const kLinkProcedure = "INSERT INTO POS_PROCEDURE (ID_POS, ID_PROCEDURA) VALUES (?, ?)";
const char* const kAddAttachment = "INSERT INTO ALLEGATI (tipo, Allegato, obbligatorio) VALUES ('b', ?, 0)";
const char* const kLinkAttachment = "INSERT INTO POS_ALLEGATI (ID_POS, ID_ALLEGATO) VALUES (?, ?)";
const char* const kListProcedures = "UPDATE POS SET procedure2 = 5 WHERE idpos = ?";

// Adds to the fixture's POS the data the header lists: a registry of 300 workers with one Preposto
// course each, ten self-employed linked by name, three teams of five, 20 procedures and 15
// attachments. Everything is committed as one transaction.
void fill(store::Database& db, qint64 idpos) {
    store::Transaction transaction(db);
    for (int i = 0; i < 300; ++i) {
        // Matricole run from R0000 to R0299, zero-padded to four digits. The course dates fall one
        // day apart from 2023-01-01.
        db.execute(kAddWorker, {QStringLiteral("R%1").arg(i, 4, 10, QChar(u'0')), QStringLiteral("Registro%1").arg(i),
                                QStringLiteral("Nome%1").arg(i)});
        db.execute(kAddCourse, {db.lastInsertId(), QStringLiteral("Preposto"), QDate(2023, 1, 1).addDays(i)});
    }
    for (int i = 0; i < 10; ++i) {
        const QString name = QStringLiteral("Autonomo %1 d'Italia").arg(i);
        db.execute(kAddSelfEmployed, {name, QStringLiteral("0123456789%1").arg(i)});
        // POS_AUTONOMI links a self-employed by company name, so this name must be the one just
        // inserted.
        db.execute(kLinkSelfEmployed, {idpos, name});
    }
    QList<qint64> workers;
    for (const store::DbRow& row : db.select(kSiteWorkers, {idpos})) {
        workers.append(row.integer(QStringLiteral("CODICE_PERS")));
    }
    db.execute(kClearTeams, {idpos});
    const QStringList teams{QStringLiteral("Addetti SPP"),
                            QStringLiteral("Addetti Squadra Gestione Emergenze Antincendio"),
                            QStringLiteral("Addetti Squadra Gestione Emergenze Pronto Soccorso")};
    for (int t = 0; t < teams.size(); ++t) {
        for (int m = 0; m < 5; ++m) {
            // Member m of team t is site worker (t·5 + m) modulo the number of site workers. With
            // 40 workers, team 2 gets entries 10 to 14 of the list. At least one site worker is
            // needed.
            db.execute(kAddMember, {idpos, workers.at((t * 5 + m) % workers.size()), teams.at(t)});
        }
    }
    for (int i = 0; i < 20; ++i) {
        db.execute(kAddProcedure, {QStringLiteral("Tipo %1").arg(i % 4), QStringLiteral("Procedura numero %1").arg(i)});
        // The id is read right after the procedure insert, so it is that procedure's id that gets
        // linked. The attachments below follow the same order.
        db.execute(kLinkProcedure, {idpos, db.lastInsertId()});
    }
    for (int i = 0; i < 15; ++i) {
        db.execute(kAddAttachment, {QStringLiteral("Allegato dell'impresa %1").arg(i)});
        db.execute(kLinkAttachment, {idpos, db.lastInsertId()});
    }
    db.execute(kListProcedures, {idpos});
    transaction.commit();
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    util::installSystemSeams();
    TestDataRoot root;
    root.openStore();
    store::Database& db = store::DataStore::work();
    PosFixture::Options options;
    options.workCode = QStringLiteral("ES26.001");
    options.workers = 40;
    options.activities = 30;
    options.cards = 60;
    options.substances = 20;
    options.phrasesPerSubstance = 10;
    const PosFixture fixture = PosFixture::build(db, options);
    // fill runs after build, since it needs the POS id and the site workers the fixture linked.
    fill(db, fixture.idpos);

    FakeWindowHost host;
    host.childArea()->resize(1600, 1000);
    qint64 best = -1;
    qint64 first = -1;
    for (int run = 0; run < 5; ++run) {
        // Every run sets newPos off and openPos on before opening, so all five runs start from the
        // same program state.
        util::ProgramState::instance().newPos = false;
        util::ProgramState::instance().openPos = true;
        QElapsedTimer clock;
        clock.start();
        // The work is named by its code followed by " - lavoro". The time covers opening plus one
        // repaint of the child area, with no event processing.
        pos::PosWindow* window = pos::PosWindow::openWork(fixture.workCode + QStringLiteral(" - lavoro"));
        host.childArea()->repaint();
        const qint64 elapsed = clock.elapsed();
        // A null window ends the bench with code 1, and no time is printed.
        if (!window) {
            std::fprintf(stderr, "the POS did not open\n");
            return 1;
        }
        best = best < 0 ? elapsed : std::min(best, elapsed);
        first = first < 0 ? elapsed : first;
        // The POS is closed and events processed, so the next run opens it afresh.
        pos::PosWindow::closeCurrent();
        QApplication::processEvents();
    }
    std::printf("full POS opened in its window: %lld ms the first time, %lld ms at best of 5 (target: 300 ms)\n",
                static_cast<long long>(first), static_cast<long long>(best));
    // The store is closed before returning.
    store::DataStore::close();
    return 0;
}
