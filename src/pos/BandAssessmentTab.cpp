#include "pos/BandAssessmentTab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "pos/PosWidgets.h"
#include "util/Twips.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/HintIcon.h"

namespace pos {

namespace {

QStringList loadRolesHint() {
    return {QStringLiteral("Cliccare 'Carica mansioni', per caricare le mansioni dei dipendenti ope-"),
            QStringLiteral("ranti in cantiere. Nel caso in cui vengano apportate modifiche all'elenco"),
            QStringLiteral("è necessario ricaricare le mansioni tramite il bottone 'Carica mansioni'"),
            QStringLiteral(" dei dipendenti"),
            QString(),
            QStringLiteral("ATTENZIONE! Il bottone 'Carica mansioni' rigenera il database, quindi"),
            QStringLiteral("elimina i dati inseriti")};
}

QStringList bandListHint() {
    return {QStringLiteral("Per inserire la fascia di rischio per ogni mansione è necessario"),
            QStringLiteral("selezionarla nella tabella col doppio click, selezionare dalla casella"),
            QStringLiteral("a scelta multipla la fascia e permere OK")};
}

// The fixed table of the risk bands shown above a band list.
QTableWidget* bandTable(const QString& objectName, const QList<QStringList>& rows, QWidget* parent) {
    auto* table = new QTableWidget(static_cast<int>(rows.size()), 4, parent);
    table->setObjectName(objectName);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(rows.at(r).value(c));
            item->setTextAlignment(Qt::AlignCenter);
            if (r == 0) {
                QFont font = item->font();
                font.setBold(true);
                item->setFont(font);
                item->setBackground(table->palette().button());
            }
            table->setItem(r, c, item);
        }
    }
    // The designed widths, wider where the texts need it.
    const int widths[] = {2500, 1800, 1800, 1800};
    int total = 0;
    table->resizeColumnsToContents();
    for (int c = 0; c < 4; ++c) {
        table->setColumnWidth(c, qMax(util::twipsToPixels(widths[c]), table->columnWidth(c) + 12));
        total += table->columnWidth(c);
    }
    table->resizeRowsToContents();
    table->setFixedSize(total + 2 * table->frameWidth(), table->verticalHeader()->length() + 2 * table->frameWidth());
    return table;
}

// "La valutazione del rischio rumore è stata effettuata da:" [assessor] "il" [date] (i)
QHBoxLayout* assessmentRow(AssessmentLine& line, const QString& prefix, const QString& hintLine, QWidget* parent) {
    auto* row = new QHBoxLayout();
    row->addWidget(new QLabel(QStringLiteral("La valutazione del rischio rumore è stata effettuata da:"), parent));
    line.assessor = new QLineEdit(parent);
    line.assessor->setObjectName(prefix + QStringLiteral("AssessorField"));
    row->addWidget(line.assessor, 1);
    row->addWidget(new QLabel(QStringLiteral("il"), parent));
    line.date = new util::DatePicker(parent);
    line.date->setObjectName(prefix + QStringLiteral("AssessmentDate"));
    row->addWidget(line.date);
    row->addWidget(util::hintIcon(prefix + QStringLiteral("HintValutazione"), QStringLiteral("VIBRAZIONI"),
                                  {hintLine, QStringLiteral("DOCUMENTO DI VALUTAZIONE RISCHI")}, parent));
    return row;
}

}  // namespace

BandAssessmentTab::BandAssessmentTab(store::Database& db, util::RowDeletionMenu& menu, const Risk& risk,
                                     QWidget* parent)
    : PosListTab(db, menu, risk.prefix + QStringLiteral("Tab"), parent) {
    const QString capitalised = risk.prefix.left(1).toUpper() + risk.prefix.mid(1);
    frame_ = frameWithLetter(risk.title, risk.prefix + QStringLiteral("Frame"), risk.letter, this);
    auto* layout = static_cast<QVBoxLayout*>(frame_->layout());
    layout->addWidget(posui::paragraph(risk.introduction, frame_));
    layout->addWidget(bandTable(risk.prefix + QStringLiteral("BandTable"), risk.bandTable, frame_), 0,
                      Qt::AlignHCenter);
    auto* tools = new QHBoxLayout();
    tools->addWidget(
        posui::button(QStringLiteral("Carica Mansioni"), QStringLiteral("load%1Roles").arg(capitalised), frame_));
    tools->addWidget(util::hintIcon(risk.prefix + QStringLiteral("HintMansioni"), risk.title, loadRolesHint(), frame_));
    tools->addStretch(1);
    tools->addWidget(util::hintIcon(risk.prefix + QStringLiteral("HintFasce"), risk.title, bandListHint(), frame_));
    layout->addLayout(tools);
    bands_ = addList(risk.prefix + QStringLiteral("List"), risk.columns, risk.sql);
    bands_->setParent(frame_);
    layout->addWidget(bands_, 1);
    layout->addLayout(assessmentRow(assessment_, risk.prefix, risk.assessmentHint, frame_));
}

}  // namespace pos
