/*
 * Asks for the year of a POS copy and shows the work code the copy would get for that year;
 * creation is enabled only when a code can be given. The code comes from WorkCodeNumbering, using
 * the source code's first two characters and the chosen year. It is asked at construction and
 * again at each year change. Accepting writes nothing here; the caller reads chosenYear().
 */
#include "pos/PosCopyDialog.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/PosWidgets.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/WorkCodeNumbering.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/MainEntry.h"

namespace pos {

namespace {

constexpr int kYearsAround = 5;  // the years offered, as in the POS window

}  // namespace

PosCopyDialog::PosCopyDialog(store::Database& db, const QString& sourceCode, const QString& sourceCaption,
                             QWidget* parent)
    : QDialog(parent), db_(db), sourceCode_(sourceCode) {
    setObjectName(QStringLiteral("Pos_Da_Questo"));
    setWindowTitle(QStringLiteral("Nuovo POS da questo"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(posui::paragraph(QStringLiteral("Nuovo POS a partire da %1.").arg(sourceCaption), this));
    layout->addWidget(posui::paragraph(
        QStringLiteral("Il nuovo POS riprende da questo le attività dell'impresa e dei lavoratori autonomi con i "
                       "rischi particolari, le attività di cantiere e i turni, i lavoratori, gli autonomi e le "
                       "squadre di emergenza, le opere provvisionali, le macchine e gli impianti, le sostanze "
                       "pericolose, le valutazioni del rumore e delle vibrazioni, le schede con le loro versioni e "
                       "fasi, le procedure e gli allegati.\n"
                       "Restano da compilare i dati del nuovo cantiere: committente, descrizione, oggetto, "
                       "indirizzo, date, telefono e coordinatori."),
        this));

    auto* form = new QFormLayout();
    year_ = new QComboBox(this);
    year_->setObjectName(QStringLiteral("anno"));
    const int current = QDate::currentDate().year();
    // Eleven years, newest first: with current year Y the items run from Y+5 down to Y−5, each
    // carrying its year as data.
    for (int year = current + kYearsAround; year >= current - kYearsAround; --year) {
        year_->addItem(QString::number(year), year);
    }
    // Index 5 is the current year. This runs before the signal is connected, so renumber() is
    // called explicitly below.
    year_->setCurrentIndex(kYearsAround);
    util::MainEntry::mark(year_);
    form->addRow(util::fieldCaption(QStringLiteral("Anno"), year_, this), year_);
    code_ = new QLabel(this);
    code_->setObjectName(QStringLiteral("codice"));
    code_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    form->addRow(util::fieldCaption(QStringLiteral("Codice del nuovo lavoro"), code_, this), code_);
    layout->addLayout(form);

    create_ = util::dialogButton(this, QStringLiteral("Crea il nuovo POS"), QStringLiteral("crea"));
    cancel_ = util::dialogButton(this, QStringLiteral("Annulla"), QStringLiteral("annulla"));
    layout->addLayout(util::buttonRow({create_, cancel_}));
    connect(create_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(year_, &QComboBox::currentIndexChanged, this, &PosCopyDialog::renumber);
    renumber();
}

int PosCopyDialog::chosenYear() const {
    return year_->currentData().toInt();
}

// The code shown is the one the copy would take now; the copy numbers again when it is made.
void PosCopyDialog::renumber() {
    QString text;
    bool ok = false;
    try {
        const store::WorkCodeNumbering::Result result =
            store::WorkCodeNumbering::next(db_, sourceCode_.left(2), chosenYear());
        ok = result.ok();
        // When the numbering refuses, its refusal text takes the code's place in the label.
        text = ok ? result.code : result.refusal;
    } catch (const store::DatabaseError& error) {
        // A store error is shown in the label too, and ok stays false.
        text = error.message();
    }
    code_->setText(text);
    // Messages wrap and codes do not; creation is possible only while a code is shown.
    code_->setWordWrap(!ok);
    create_->setEnabled(ok);
}

}  // namespace pos
