// Recording a worker's course (`Formazione`): subjects and kinds come from every worker's
// courses, the qualification follows the kind, the date is required, the same course on the same
// date is refused while a refresh on another date is recorded.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>
#include <memory>

#include "ScriptedSeams.h"
#include "TestDataRoot.h"
#include "WindowDriver.h"
#include "registries/TrainingDialog.h"
#include "store/DataStore.h"
#include "store/Database.h"
#include "util/widgets/DatePicker.h"

using registries::TrainingDialog;

namespace {

const char* const kAttended =
    "INSERT INTO FORMAZIONE (codice_pers, Argomento, Contenuti, Abilitazione, data_corso) VALUES (?, ?, ?, ?, ?)";
const char* const kCoursesOf =
    "SELECT Argomento, Contenuti, Abilitazione, data_corso FROM FORMAZIONE "
    "WHERE codice_pers = ? ORDER BY ID";

constexpr qint64 kRossi = 1;
constexpr qint64 kBianchi = 2;

store::Database& db() {
    return store::DataStore::work();
}

// Picks an entry of the list as a click on it does.
void choose(QComboBox* box, const QString& text) {
    box->setCurrentIndex(box->findText(text));
    Q_EMIT box->textActivated(text);
}

QStringList items(const QComboBox* box) {
    QStringList texts;
    for (int i = 0; i < box->count(); ++i) {
        texts.append(box->itemText(i));
    }
    return texts;
}

}  // namespace

class WorkerCoursesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void subjectsKindsAndQualificationComeFromEveryWorker();
    void addingNeedsADateAndRefusesTheSameCourse_data();
    void addingNeedsADateAndRefusesTheSameCourse();

private:
    std::unique_ptr<TestDataRoot> root_;
    std::unique_ptr<ScriptedPrompts> prompts_;
};

void WorkerCoursesTest::init() {
    root_ = std::make_unique<TestDataRoot>();
    root_->openStore();
    prompts_ = std::make_unique<ScriptedPrompts>();
    const auto attended = [](qint64 worker, const char* subject, const char* kind, const char* qualification) {
        db().execute(kAttended, {worker, QString::fromUtf8(subject), QString::fromUtf8(kind),
                                 QString::fromUtf8(qualification), QStringLiteral("2025-05-20")});
    };
    attended(kBianchi, "Uso dell'escavatore", "Accordo Stato-Regioni 2025", "Operatore escavatori idraulici");
    attended(kBianchi, "Uso dell'escavatore", "Aggiornamento 4 ore", "");
    attended(kBianchi, "Primo soccorso", "DM 388/2003 gruppo B", "Addetto primo soccorso");
    attended(kRossi, "Primo soccorso", "DM 388/2003 gruppo B", "Addetto primo soccorso");
    attended(kBianchi, " preposto ", "Accordo Stato-Regioni 2025", "");
}

void WorkerCoursesTest::cleanup() {
    prompts_->verifyAllAsked();
    prompts_.reset();
    store::DataStore::close();
    root_.reset();
}

void WorkerCoursesTest::subjectsKindsAndQualificationComeFromEveryWorker() {
    TrainingDialog dialog(db(), kRossi);
    showActive(&dialog);
    // The course types with a validity come first to hand, the subjects typed before stay; a subject
    // typed as a type's name in another case shows once, as the type spells it.
    const QStringList subjects = items(dialog.subjectBox());
    for (const char* subject :
         {"Preposto", "Addetto primo soccorso gruppi B e C", "Primo soccorso", "Uso dell'escavatore"}) {
        QVERIFY2(subjects.contains(QString::fromUtf8(subject)), subject);
    }
    QCOMPARE(
        subjects.filter(QRegularExpression(QStringLiteral("^preposto$"), QRegularExpression::CaseInsensitiveOption))
            .size(),
        1);
    QVERIFY(std::is_sorted(subjects.begin(), subjects.end(),
                           [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; }));
    QVERIFY(dialog.dateField()->isEmpty());

    // A subject with an apostrophe lists its own kinds; choosing one brings its qualification.
    dialog.qualificationField()->setText(QStringLiteral("typed before"));
    choose(dialog.subjectBox(), QStringLiteral("Uso dell'escavatore"));
    QCOMPARE(items(dialog.kindBox()),
             (QStringList{QStringLiteral("Accordo Stato-Regioni 2025"), QStringLiteral("Aggiornamento 4 ore")}));
    QCOMPARE(dialog.qualificationField()->text(), QString());
    choose(dialog.kindBox(), QStringLiteral("Accordo Stato-Regioni 2025"));
    QCOMPARE(dialog.qualificationField()->text(), QStringLiteral("Operatore escavatori idraulici"));
    // A kind typed by hand that no row has leaves the qualification as it is.
    Q_EMIT dialog.kindBox()->textActivated(QStringLiteral("Corso aziendale"));
    QCOMPARE(dialog.qualificationField()->text(), QStringLiteral("Operatore escavatori idraulici"));
}

void WorkerCoursesTest::addingNeedsADateAndRefusesTheSameCourse_data() {
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("refusal");   // empty: recorded
    QTest::addColumn<QString>("farAhead");  // the answer to the question for a date over a year ahead

    const QDate today = QDate::currentDate();
    QTest::newRow("no date") << QStringLiteral("Primo soccorso") << QDate() << TrainingDialog::kNoDate << QString();
    QTest::newRow("same course, same date, other case")
        << QStringLiteral("PRIMO SOCCORSO") << QDate(2025, 5, 20) << TrainingDialog::kDuplicate << QString();
    QTest::newRow("refresh on another date")
        << QStringLiteral("Primo soccorso") << today.addDays(-10) << QString() << QString();
    QTest::newRow("only a date") << QString() << QDate(2026, 1, 7) << QString() << QString();
    QTest::newRow("a year ahead, not asked")
        << QStringLiteral("Preposto") << today.addYears(1) << QString() << QString();
    QTest::newRow("over a year ahead, confirmed")
        << QStringLiteral("Preposto") << today.addYears(1).addDays(1) << QString() << QStringLiteral("yes");
    QTest::newRow("over a year ahead, declined")
        << QStringLiteral("Preposto") << today.addYears(3) << QStringLiteral("no") << QStringLiteral("no");
}

void WorkerCoursesTest::addingNeedsADateAndRefusesTheSameCourse() {
    QFETCH(QString, subject);
    QFETCH(QDate, date);
    QFETCH(QString, refusal);
    QFETCH(QString, farAhead);
    const auto before = db().select(kCoursesOf, {kRossi}).size();
    TrainingDialog dialog(db(), kRossi);
    showActive(&dialog);
    // Typed as a user does: the subject, then on to the kind (leaving the subject picks it).
    typeInto(dialog.subjectBox(), subject);
    focusOn(dialog.kindBox());
    if (!subject.isEmpty()) {
        dialog.kindBox()->setEditText(QStringLiteral("DM 388/2003 gruppo B"));
        dialog.qualificationField()->setText(QStringLiteral("Addetto primo soccorso"));
    }
    dialog.dateField()->setDateOrEmpty(date);
    if (!farAhead.isEmpty()) {
        prompts_->expectQuestion(farAhead == QStringLiteral("yes"));
    } else if (!refusal.isEmpty()) {
        prompts_->expect(QStringLiteral("warning"));
    }
    QTest::mouseClick(dialog.addButton(), Qt::LeftButton);
    if (!farAhead.isEmpty()) {
        QCOMPARE(prompts_->seen().first().text,
                 TrainingDialog::kFarAhead.arg(date.toString(QStringLiteral("dd/MM/yyyy"))));
    }

    const auto rows = db().select(kCoursesOf, {kRossi});
    if (refusal.isEmpty()) {
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(rows.size(), before + 1);
        QCOMPARE(rows.last().text(QStringLiteral("data_corso")), date.toString(Qt::ISODate));
        QCOMPARE(rows.last().text(QStringLiteral("Argomento")), subject);
    } else if (farAhead == QStringLiteral("no")) {
        // Declined: the date is selected for correction.
        QVERIFY(dialog.isVisible());
        QCOMPARE(rows.size(), before);
        QVERIFY(dialog.dateField()->hasFocus());
        QCOMPARE(dialog.dateField()->selectedText(), dialog.dateField()->text());
    } else {
        QCOMPARE(prompts_->last().text, refusal);
        QVERIFY(dialog.isVisible());
        QCOMPARE(rows.size(), before);
    }
}

QTEST_MAIN(WorkerCoursesTest)
#include "tst_workercourses.moc"
