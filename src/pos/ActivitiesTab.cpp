/*
 * Builds the widgets of the POS activity tabs. TabParts gives the tabs and their dialogs the same
 * frames, hint icons, headings, titles and wrapping rows. ActivityListTab shows one side, the firm
 * or the self-employed, as chosen by kind. It holds two grids, the POS's activities and its
 * special risks. load stores the POS id and fills both grids. The add button opens that side's
 * dialog, and a double click on a risk toggles it. Deletion goes through the shared
 * RowDeletionMenu. Every database error is caught and shown through the prompts seam, and the tab
 * keeps working.
 */
#include "pos/ActivitiesTab.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "pos/ActivityDialog.h"
#include "pos/PosWidgets.h"
#include "pos/SelfEmployedActivityDialog.h"
#include "store/Database.h"
#include "store/PosActivities.h"
#include "store/RiskCardLibrary.h"
#include "store/SpecialRisks.h"
#include "util/Seams.h"
#include "util/widgets/BalloonTip.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/MainEntry.h"
#include "util/widgets/QueryGrid.h"
#include "util/widgets/RowDeletionMenu.h"

namespace pos {

namespace {

// The same reference to the law heads the frame of both sides.
const QString kLawReference = QStringLiteral("Elementi di cui al D.Lgs. 81/2008, Allegato XV, p.to 3.2, lett. a) 2");
const QString kRiskNote =
    QStringLiteral("Selezionare i rischi presenti sul cantiere, i rischi non selezionati sono da considerare assenti.");

// Shows a yes/no column as a check box, ticked unless the value is 0 (a Null mark counts as present).
class CheckMarkDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // First draws the cell's own background and selection with its text cleared, then draws a
    // check box indicator centred in the cell.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        // Without this the raw value, for example "1", would be drawn behind the box.
        item.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

        QStyleOptionButton box;
        // The box gets only a state and a rect. It never takes clicks: the value changes through
        // the double click that toggleRisk handles.
        box.state = QStyle::State_Enabled | (isTicked(index) ? QStyle::State_On : QStyle::State_Off);
        const QRect indicator = style->subElementRect(QStyle::SE_CheckBoxIndicator, &box, widget);
        // Centring example: a cell from x 0 to 71 has its centre at x 35. An indicator 13 pixels
        // wide then starts at 35 - 6 = 29.
        box.rect =
            QRect(option.rect.center() - QPoint(indicator.width() / 2, indicator.height() / 2), indicator.size());
        style->drawControl(QStyle::CE_CheckBox, &box, painter, widget);
    }

    // Only the trimmed text "0" is unticked. Empty text and any other text, such as "1" or "00",
    // draw a ticked box.
    static bool isTicked(const QModelIndex& index) { return index.data().toString().trimmed() != QLatin1String("0"); }
};

}  // namespace

// The frame comes from posui::frame with an empty second argument. Its vertical layout has spacing
// 6 and the law reference as its first widget. The layout is handed back through the out
// parameter, so layout must point to a valid pointer.
QGroupBox* TabParts::frame(QWidget* parent, const QString& title, const QString& lawReference, QVBoxLayout** layout) {
    QGroupBox* box = posui::frame(title, {}, parent);
    auto* inner = new QVBoxLayout(box);
    inner->setSpacing(6);
    inner->addWidget(posui::letterLabel(lawReference, box));
    *layout = inner;
    return box;
}

QLabel* TabParts::hintIcon(QWidget* parent, const QString& objectName, const QString& title, const QString& text,
                           int visibleTime) {
    auto* icon = new QLabel(parent);
    icon->setObjectName(objectName);
    // The icon is as tall as a line of the parent's text, plus 2 pixels around it, so it lines up
    // with the heading beside it.
    const int size = parent->fontMetrics().height();
    icon->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(size, size));
    icon->setFixedSize(size + 2, size + 2);
    icon->setCursor(Qt::WhatsThisCursor);
    // The balloon is tied to the icon itself. visibleTime is passed on unchanged: the activity tab
    // passes 50000 and the activity dialog 20000.
    util::BalloonTip::standard(icon, title, visibleTime)->addControl(icon, text);
    return icon;
}

QLabel* TabParts::heading(QWidget* parent, const QString& text) {
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

QLabel* TabParts::dialogTitle(QWidget* parent) {
    auto* title = new QLabel(parent);
    title->setObjectName(QStringLiteral("titolo"));
    title->setAlignment(Qt::AlignHCenter);
    title->setWordWrap(true);
    QFont bold = title->font();
    bold.setBold(true);
    // The title is 1.2 times the default size, so a 9 pt font becomes 10.8 pt.
    bold.setPointSizeF(bold.pointSizeF() * 1.2);
    title->setFont(bold);
    return title;
}

void TabParts::wrapRows(util::QueryGrid* list) {
    list->setWordWrap(true);
    // With word wrap on, each row grows to its wrapped text. Without this resize mode a long
    // activity would be cut to the row's default height.
    list->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

ActivityListTab::ActivityListTab(store::Database& db, util::RowDeletionMenu& menu, int kind, QWidget* parent)
    : QWidget(parent), db_(db), kind_(kind) {
    // Only kFirm counts as the firm. Any other kind builds the self-employed side, with its own
    // object names and texts.
    const bool firm = kind == store::SpecialRisks::kFirm;
    setObjectName(firm ? QStringLiteral("tabAttivita") : QStringLiteral("tabAttivitaAutonomi"));

    auto* outer = new QVBoxLayout(this);
    QVBoxLayout* layout = nullptr;
    QGroupBox* box = TabParts::frame(this,
                                     firm ? QStringLiteral("ATTIVITÀ SVOLTE DALL'IMPRESA")
                                          : QStringLiteral("ATTIVITÀ SVOLTE DAI LAVORATORI AUTONOMI SUBAFFIDATARI"),
                                     kLawReference, &layout);
    box->setObjectName(firm ? QStringLiteral("frameAttivita") : QStringLiteral("frameAttivitaAutonomi"));
    outer->addWidget(box);

    // The introductory paragraph appears only on the firm's tab.
    if (firm) {
        layout->addWidget(posui::paragraph(
            QStringLiteral("Di seguito sono riportate le specifiche attività e le singole lavorazioni svolte in "
                           "cantiere dall'Impresa esecutrice e dai lavoratori autonomi sub affidatari"),
            box));
    }
    activities_ = new util::QueryGrid(
        {{QStringLiteral("#"), QStringLiteral("NUM"), 48}, {QStringLiteral("Attività"), QStringLiteral("ATTIVITA")}},
        box);
    activities_->setObjectName(firm ? QStringLiteral("lstAttivita") : QStringLiteral("lstAttivitaAutonomi"));
    TabParts::wrapRows(activities_);
    // The stretch factors 2 and 3 give the activities two fifths of the spare height and the risks
    // three fifths.
    layout->addWidget(activities_, 2);

    add_ = util::dialogButton(box, QStringLiteral("Aggiungi Attività"), QStringLiteral("aggiungiAttivita"));
    layout->addLayout(util::buttonRow({add_}));

    auto* riskHeading = new QHBoxLayout;
    riskHeading->addWidget(TabParts::heading(box, QStringLiteral("ESPOSIZIONE A RISCHI PARTICOLARI")));
    riskHeading->addWidget(TabParts::hintIcon(box, QStringLiteral("infoRischi"), QStringLiteral("ATTIVITÀ"),
                                              QStringLiteral("Selezionare o Deselezionare con doppio-click"), 50000));
    riskHeading->addStretch(1);
    layout->addSpacing(6);
    layout->addLayout(riskHeading);
    layout->addWidget(posui::paragraph(kRiskNote, box));

    risks_ = new util::QueryGrid({{QStringLiteral("#"), QStringLiteral("num"), 48},
                                  {QStringLiteral("Rischio"), QStringLiteral("Descrizione")},
                                  {QStringLiteral("Presente"), QStringLiteral("presente"), 72}},
                                 box);
    risks_->setObjectName(firm ? QStringLiteral("lstRischi") : QStringLiteral("lstRischiAutonomi"));
    // Column 2 is the "presente" field. The delegate is a child of the grid, so it is deleted
    // along with the grid.
    risks_->setItemDelegateForColumn(2, new CheckMarkDelegate(risks_));
    TabParts::wrapRows(risks_);
    layout->addWidget(risks_, 3);

    connect(add_, &QPushButton::clicked, this, &ActivityListTab::openDialog);
    // A double click on any cell of a risk row toggles that risk.
    connect(risks_, &util::QueryGrid::rowDoubleClicked, this, &ActivityListTab::toggleRisk);

    // The rule lets the shared deletion menu act on this grid. remove receives the selected row,
    // and reload runs afterwards.
    util::RowDeletionMenu::ListRule rule;
    rule.caption = firm ? QStringLiteral("Elimina Attività Selezionata")
                        : QStringLiteral("Elimina Attività di Autonomo Selezionata");
    rule.question = QStringLiteral("Eliminare l'attività selezionata?");
    // The cards' work phases lose the deleted activity in the same transaction.
    rule.remove = [this](const store::DbRow& row) {
        store::RiskCardLibrary::deleteActivity(db_, row.integer(QStringLiteral("ID")));
    };
    // After a deletion, listeners get the same signal that an addition sends from openDialog.
    rule.reload = [this] {
        reloadActivities();
        Q_EMIT activitiesChanged();
    };
    menu.registerList(activities_, std::move(rule));
}

QList<store::DbRow> ActivityListTab::readActivities(store::Database& db, qint64 idpos, int kind) {
    return store::PosActivities::ofPos(db, idpos, kind);
}

// idpos_ is stored first because both reloads read it. Until load is called, it stays 0.
void ActivityListTab::load(qint64 idpos) {
    idpos_ = idpos;
    reloadActivities();
    reloadRisks();
}

// When the read throws, setRows is never reached, so the grid keeps its previous rows and only the
// message is shown.
void ActivityListTab::reloadActivities() {
    try {
        activities_->setRows(readActivities(db_, idpos_, kind_));
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
    }
}

void ActivityListTab::reloadRisks() {
    try {
        risks_->setRows(store::PosActivities::risks(db_, idpos_, kind_));
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
    }
}

// The dialog type follows kind_. Since SelfEmployedActivityDialog is held as an ActivityDialog,
// the same activityAdded connection serves both sides.
void ActivityListTab::openDialog() {
    std::unique_ptr<ActivityDialog> dialog;
    if (kind_ == store::SpecialRisks::kFirm) {
        dialog = std::make_unique<ActivityDialog>(db_, idpos_, this);
    } else {
        dialog = std::make_unique<SelfEmployedActivityDialog>(db_, idpos_, this);
    }
    // The list is reloaded after each added activity while the dialog stays open, because
    // "Aggiungi e Continua" does not close it.
    connect(dialog.get(), &ActivityDialog::activityAdded, this, [this] {
        reloadActivities();
        Q_EMIT activitiesChanged();
    });
    dialog->exec();
    // Reloading once more after exec covers every way the dialog can close. The dialog itself is
    // deleted when the function returns.
    reloadActivities();
}

// The toggle uses the row's lowercase "id". If the toggle fails, the grid is not reloaded. After a
// success, the reload replaces every row, so the edited risk is found again by id. For example,
// toggling id 7 shown in row 4 while column 2 is current puts the current cell back at row 4,
// column 2.
void ActivityListTab::toggleRisk(const store::DbRow& row) {
    const qint64 id = row.integer(QStringLiteral("id"));
    try {
        store::SpecialRisks::toggle(db_, id);
    } catch (const store::DatabaseError& error) {
        reportError(error.message());
        return;
    }
    // With no valid current cell, the cursor returns to column 0.
    const int column = risks_->currentIndex().isValid() ? risks_->currentIndex().column() : 0;
    reloadRisks();
    const QList<store::DbRow>& rows = risks_->rows();
    for (int i = 0; i < rows.size(); ++i) {
        if (rows.at(i).integer(QStringLiteral("id")) == id) {
            risks_->setCurrentIndex(risks_->model()->index(i, column));
            break;
        }
    }
}

// Every database error of the tab is shown under the POS window's title.
void ActivityListTab::reportError(const QString& message) {
    util::Seams::prompts().error(posui::title(), message);
}

// Fixes the side to the firm.
ActivitiesTab::ActivitiesTab(store::Database& db, util::RowDeletionMenu& menu, QWidget* parent)
    : ActivityListTab(db, menu, store::SpecialRisks::kFirm, parent) {}

}  // namespace pos
