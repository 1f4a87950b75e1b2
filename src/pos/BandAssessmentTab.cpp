/*
 * A tab for one exposure risk, set up by the Risk it receives: its kind, prefix, title, letter,
 * columns, band table and captions. It shows an introduction and a fixed band table, then "Carica
 * Mansioni", which rebuilds the role rows through PosExposureGroups::loadRoles, then the list of
 * roles. A double click on a role opens a band editor with one combo box per caption, and an
 * assessor and date row closes the frame. editedRole_ holds the role under edit: confirmBands
 * stores its bands and cancelBands clears it, and both hide the editor and reload the list.
 */
#include "pos/BandAssessmentTab.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "pos/PosWidgets.h"
#include "store/DatabaseError.h"
#include "store/NoiseExposure.h"
#include "util/Seams.h"
#include "util/Twips.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/HintIcon.h"

namespace pos {

namespace {

// Each string is one line of the balloon, and the empty string leaves a blank line.
QStringList loadRolesHint() {
    return {QStringLiteral("Cliccare 'Carica mansioni' per caricare le mansioni dei dipendenti"),
            QStringLiteral("operanti in cantiere. Nel caso in cui vengano apportate modifiche all'elenco"),
            QStringLiteral("dei dipendenti è necessario ricaricare le mansioni tramite il bottone"),
            QStringLiteral("'Carica mansioni'"),
            QString(),
            QStringLiteral("ATTENZIONE! Il bottone 'Carica mansioni' rigenera il database, quindi"),
            QStringLiteral("elimina i dati inseriti")};
}

QStringList bandListHint() {
    return {QStringLiteral("Per inserire la fascia di rischio per ogni mansione è necessario"),
            QStringLiteral("selezionarla nella tabella col doppio click, selezionare dalla casella"),
            QStringLiteral("a scelta multipla la fascia e premere OK")};
}

// The fixed table of the risk bands shown above a band list.
QTableWidget* bandTable(const QString& objectName, const QList<QStringList>& rows, QWidget* parent) {
    // The first row sets the column count, so rows must hold at least one row. A shorter row gets
    // empty cells through value(c).
    const int columns = static_cast<int>(rows.first().size());
    auto* table = new QTableWidget(static_cast<int>(rows.size()), columns, parent);
    table->setObjectName(objectName);
    table->setAccessibleName(QStringLiteral("Fasce di esposizione"));
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem(rows.at(r).value(c));
            item->setTextAlignment(Qt::AlignCenter);
            // Row 0 is drawn bold on the button colour and acts as the header, since both real
            // headers are hidden.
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
    int total = 0;
    table->resizeColumnsToContents();
    for (int c = 0; c < columns; ++c) {
        // Each column is the wider of a minimum converted from twips and its content plus 12. For
        // example, content of 150 pixels against a 120 pixel minimum gives 162.
        table->setColumnWidth(c, qMax(util::twipsToPixels(c == 0 ? 2500 : 1800), table->columnWidth(c) + 12));
        total += table->columnWidth(c);
    }
    table->resizeRowsToContents();
    // The fixed size is the sum of the column widths and the row heights, plus both frame borders.
    // The hidden vertical header still reports the total row height, so the whole table fits
    // without scroll bars.
    table->setFixedSize(total + 2 * table->frameWidth(), table->verticalHeader()->length() + 2 * table->frameWidth());
    return table;
}

// "La valutazione del rischio rumore è stata effettuata da:" [assessor] "il" [date] (i)
QHBoxLayout* assessmentRow(AssessmentLine& line, const QString& prefix, const QString& title, const QString& hintLine,
                           QWidget* parent) {
    auto* row = new QHBoxLayout();
    // The title is lower-cased inside the sentence, so a title "Rumore" reads "del rischio
    // rumore".
    row->addWidget(new QLabel(
        QStringLiteral("La valutazione del rischio %1 è stata effettuata da:").arg(title.toLower()), parent));
    // Fills the caller's AssessmentLine, so the tab keeps direct pointers to the assessor field
    // and the date picker.
    line.assessor = new QLineEdit(parent);
    line.assessor->setObjectName(prefix + QStringLiteral("AssessorField"));
    row->addWidget(line.assessor, 1);
    row->addWidget(new QLabel(QStringLiteral("il"), parent));
    line.date = new util::DatePicker(parent);
    line.date->setObjectName(prefix + QStringLiteral("AssessmentDate"));
    line.date->setAccessibleName(QStringLiteral("Data della valutazione"));
    row->addWidget(line.date);
    // The hint shows the risk's own line, followed by a fixed second line.
    row->addWidget(util::hintIcon(prefix + QStringLiteral("HintValutazione"), title,
                                  {hintLine, QStringLiteral("DOCUMENTO DI VALUTAZIONE RISCHI")}, parent));
    return row;
}

}  // namespace

const QString BandAssessmentTab::kReloadQuestion = QStringLiteral(
    "Attenzione! Ricaricando le mansioni le fasce di rischio già assegnate e i valori calcolati "
    "saranno eliminati.\r\nProseguire?");

BandAssessmentTab::BandAssessmentTab(store::Database& db, util::RowDeletionMenu& menu, const Risk& risk,
                                     QWidget* parent)
    : PosListTab(db, menu, risk.prefix + QStringLiteral("Tab"), parent), kind_(risk.kind) {
    // Upper-cases only the first letter of the prefix, for example "noise" becomes "Noise" and
    // gives the object name "loadNoiseRoles".
    const QString capitalised = risk.prefix.left(1).toUpper() + risk.prefix.mid(1);
    frame_ = frameWithLetter(risk.title, risk.prefix + QStringLiteral("Frame"), risk.letter, this);
    auto* layout = static_cast<QVBoxLayout*>(frame_->layout());
    layout->addWidget(posui::paragraph(risk.introduction, frame_));
    layout->addWidget(bandTable(risk.prefix + QStringLiteral("BandTable"), risk.bandTable, frame_), 0,
                      Qt::AlignHCenter);
    auto* tools = new QHBoxLayout();
    loadRoles_ =
        posui::button(QStringLiteral("Carica Mansioni"), QStringLiteral("load%1Roles").arg(capitalised), frame_);
    tools->addWidget(loadRoles_);
    tools->addWidget(util::hintIcon(risk.prefix + QStringLiteral("HintMansioni"), risk.title, loadRolesHint(), frame_));
    tools->addStretch(1);
    tools->addWidget(util::hintIcon(risk.prefix + QStringLiteral("HintFasce"), risk.title, bandListHint(), frame_));
    layout->addLayout(tools);
    // The kind is captured by value, so the list reader always asks for this tab's risk.
    bands_ = addList(risk.prefix + QStringLiteral("List"), risk.columns,
                     [kind = risk.kind](store::Database& db, qint64 idpos) {
                         return store::PosExposureGroups::rows(db, idpos, kind);
                     });
    bands_->setParent(frame_);
    layout->addWidget(bands_, 1);

    // The band editor, shown by a double click on a role.
    editor_ = new QGroupBox(frame_);
    editor_->setObjectName(risk.prefix + QStringLiteral("BandEditor"));
    auto* editorLayout = new QHBoxLayout(editor_);
    editorRole_ = new QLabel(editor_);
    editorRole_->setObjectName(risk.prefix + QStringLiteral("EditorRole"));
    QFont bold = editorRole_->font();
    bold.setBold(true);
    editorRole_->setFont(bold);
    editorLayout->addWidget(editorRole_);
    // Each caption gets one combo box, in order. confirmBands reads box 0 for noise and boxes 0
    // and 1 for the other kind, so the captions must follow that order.
    for (int i = 0; i < risk.bandCaptions.size(); ++i) {
        auto* box = new QComboBox(editor_);
        box->setObjectName(risk.prefix + QStringLiteral("Band%1").arg(i));
        box->setMinimumContentsLength(22);
        auto* caption = new QLabel(risk.bandCaptions.at(i), editor_);
        caption->setBuddy(box);
        box->setAccessibleName(risk.bandCaptions.at(i));
        editorLayout->addWidget(caption);
        editorLayout->addWidget(box);
        editorBands_.append(box);
    }
    auto* calculate =
        posui::button(QStringLiteral("Calcola Esposizione..."), risk.prefix + QStringLiteral("Calculate"), editor_);
    auto* ok = posui::button(QStringLiteral("OK"), risk.prefix + QStringLiteral("Ok"), editor_);
    auto* cancel = posui::button(QStringLiteral("Annulla"), risk.prefix + QStringLiteral("Cancel"), editor_);
    editorLayout->addStretch(1);
    editorLayout->addWidget(calculate);
    editorLayout->addWidget(ok);
    editorLayout->addWidget(cancel);
    // The editor stays hidden until editRole shows it.
    editor_->hide();
    layout->addWidget(editor_);
    layout->addLayout(assessmentRow(assessment_, risk.prefix, risk.title, risk.assessmentHint, frame_));

    connect(loadRoles_, &QPushButton::clicked, this, &BandAssessmentTab::reloadRoles);
    connect(bands_, &util::QueryGrid::rowDoubleClicked, this,
            [this](const store::DbRow& row) { editRole(row.text(QStringLiteral("MANSIONE"))); });
    connect(ok, &QPushButton::clicked, this, &BandAssessmentTab::confirmBands);
    connect(cancel, &QPushButton::clicked, this, &BandAssessmentTab::cancelBands);
    // The role is copied first because cancelBands clears editedRole_. The editor closes and the
    // list reloads only when openCalculator returns true.
    connect(calculate, &QPushButton::clicked, this, [this] {
        const QString role = editedRole_;
        if (!role.isEmpty() && openCalculator(role)) {
            cancelBands();
            reload(bands_);
        }
    });
}

// Does nothing without a positive POS id. Role rows are built only when mayBuildGroups allows it
// and the kind has no rows yet, so bands already assigned are never rebuilt here. The list is
// reloaded even after an error.
void BandAssessmentTab::showGroups() {
    if (posId() <= 0) {
        return;
    }
    try {
        if (mayBuildGroups() && store::PosExposureGroups::rowCount(db_, posId(), kind_) == 0) {
            store::PosExposureGroups::loadRoles(db_, posId(), kind_);
        }
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
    }
    reload(bands_);
}

// The question is asked only when assessed rows exist, and a "no" leaves everything as it was.
// Returns true only when the roles were reloaded, after which the editor is closed and the list
// reloaded.
bool BandAssessmentTab::reloadRoles() {
    if (posId() <= 0 || !mayBuildGroups()) {
        return false;
    }
    try {
        if (store::PosExposureGroups::hasAssessedRows(db_, posId(), kind_) &&
            !util::Seams::prompts().question(posui::title(), kReloadQuestion, util::Prompts::Icon::Warning)) {
            return false;
        }
        store::PosExposureGroups::loadRoles(db_, posId(), kind_);
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
        return false;
    }
    cancelBands();
    reload(bands_);
    return true;
}

// The untrimmed role is kept as the key passed to the store, while the label shows it trimmed.
// Each box gets every band and starts with no choice, so nothing is preselected.
void BandAssessmentTab::editRole(const QString& role) {
    editedRole_ = role;
    editorRole_->setText(role.trimmed());
    for (QComboBox* box : std::as_const(editorBands_)) {
        box->clear();
        box->addItems(store::exposureband::all());
        box->setCurrentIndex(-1);
    }
    editor_->show();
}

void BandAssessmentTab::confirmBands() {
    if (editedRole_.isEmpty()) {
        return;
    }
    // A band not chosen stays Null, so that the print's check still finds it missing.
    QVariantList chosen;
    for (QComboBox* box : std::as_const(editorBands_)) {
        chosen.append(box->currentIndex() >= 0 ? QVariant(box->currentText()) : QVariant());
    }
    try {
        // Noise stores one band. Any other kind stores two, taken from the first two boxes.
        if (kind_ == store::PosExposureGroups::Risk::Noise) {
            store::PosExposureGroups::setNoiseBand(db_, posId(), editedRole_, chosen.value(0).toString());
        } else {
            store::PosExposureGroups::setVibrationBands(db_, posId(), editedRole_, chosen.value(0).toString(),
                                                        chosen.value(1).toString());
        }
    } catch (const store::DatabaseError& error) {
        util::Seams::prompts().error(posui::title(), error.message());
        return;
    }
    cancelBands();
    reload(bands_);
}

// With editedRole_ empty, both confirmBands and the calculate button do nothing until the next
// double click.
void BandAssessmentTab::cancelBands() {
    editedRole_.clear();
    editorRole_->clear();
    for (QComboBox* box : std::as_const(editorBands_)) {
        box->clear();
    }
    editor_->hide();
}

}  // namespace pos
