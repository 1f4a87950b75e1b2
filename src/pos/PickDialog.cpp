/*
 * Builds the frame the pick dialogs share and runs the parts they have in common: choosing a row
 * by double click or from the keyboard, the addition flow and the error prompts. Subclasses fill
 * the list through fill(), put their own widgets in fields(), and implement choose() and add().
 * addChosen() calls add() and emits added() only when it succeeds, and the dialog stays open for
 * further additions.
 */
#include "pos/PickDialog.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "pos/ActivitiesTab.h"
#include "pos/PosWidgets.h"
#include "store/DatabaseError.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"

namespace pos {

PickDialog::PickDialog(store::Database& db, qint64 idpos, const Design& design, QWidget* parent)
    : QDialog(parent), db_(db), idpos_(idpos) {
    setObjectName(design.objectName);
    setWindowTitle(design.caption);
    setModal(true);
    resize(720, 560);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(TabParts::heading(this, design.caption));
    top->addWidget(TabParts::hintIcon(this, QStringLiteral("info"), design.hintTitle, design.hint, 20000));
    top->addStretch(1);
    layout->addLayout(top);

    list_ = new util::QueryGrid(design.columns, this);
    list_->setObjectName(QStringLiteral("elenco"));
    list_->setAccessibleName(design.caption);
    layout->addWidget(list_, 1);

    // choice_ stays null without a caption, so a subclass must check choice() before using it.
    if (!design.choiceCaption.isEmpty()) {
        auto* row = new QHBoxLayout;
        choice_ = TabParts::heading(this, QString());
        choice_->setObjectName(QStringLiteral("scelta"));
        choice_->setAccessibleName(design.choiceCaption);
        auto* caption = new QLabel(design.choiceCaption + u':', this);
        caption->setBuddy(choice_);
        row->addWidget(caption);
        row->addWidget(choice_, 1);
        layout->addLayout(row);
    }
    fields_ = new QVBoxLayout;
    layout->addLayout(fields_);

    add_ = util::dialogButton(this, QStringLiteral("Aggiungi e Continua"), QStringLiteral("aggiungi"));
    auto* close = util::dialogButton(this, QStringLiteral("Chiudi"), QStringLiteral("chiudi"));
    layout->addLayout(util::buttonRow({add_, close}));

    connect(list_, &util::QueryGrid::rowDoubleClicked, this, [this](const store::DbRow& row) { choose(row); });
    // From the keyboard: Return, Enter or Space choose the highlighted row, as the double click.
    list_->installEventFilter(this);
    connect(add_, &QPushButton::clicked, this, &PickDialog::addChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

bool PickDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
            // A highlighted row that isEmptyRow reports as empty is not chosen, but the key is
            // still consumed.
            if (const std::optional<store::DbRow> row = list_->currentRow();
                row && !util::QueryGrid::isEmptyRow(*row)) {
                choose(*row);
            }
            return true;  // never the dialog's default button
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool PickDialog::addChosen() {
    // A failed add() has already shown its own warning or error, so added() is not emitted.
    if (!add()) {
        return false;
    }
    Q_EMIT added();
    return true;
}

void PickDialog::fill(const std::function<QList<store::DbRow>()>& rows) {
    try {
        // rows() runs inside the try, so a read error is caught here; setRows is then skipped and
        // the list keeps what it had.
        list_->setRows(rows());
    } catch (const store::DatabaseError& error) {
        showError(QString(), error.message());
    }
}

void PickDialog::warn(const QString& text) const {
    util::Seams::prompts().warning(posui::title(), text);
}

void PickDialog::showError(const QString& context, const QString& message) const {
    // When a context is given, it goes on its own line above the store's message.
    util::Seams::prompts().error(posui::title(),
                                 context.isEmpty() ? message : context + QStringLiteral("\r\n") + message);
}

}  // namespace pos
