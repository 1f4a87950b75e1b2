/*
 * Builds the risk card editor: a number label, a title box that can be typed in only for a new
 * card, one tab per library section holding a bulleted list of entries, and a last tab with free
 * text for the supplementary measures. build() fills every editor and then saves content() in
 * opened_, and isChanged() compares later content() against that copy. confirm() checks the title
 * and the entries before accept(). reject() asks about unsaved changes and, on Yes, goes through
 * confirm(). Entries pass in and out of the editors through setEntries() and entries(), one
 * trimmed paragraph each.
 */
#include "pos/CardEditorDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QVBoxLayout>

#include "pos/ActivitiesTab.h"
#include "pos/PosWidgets.h"
#include "util/Seams.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/MainEntry.h"

namespace pos {

// Asked by reject() only when isChanged() is true; Yes runs confirm() instead of closing.
const QString CardEditorDialog::kUnsavedQuestion =
    QStringLiteral("Attenzione! Le modifiche alla scheda non sono state salvate.\r\nSalvarle prima di chiudere?");

namespace {

// Key of the supplementary text editor in sections_; it is not one of sectionKeys(), so content()
// reads it into integrative and not into sections.
const QString kIntegrative = QStringLiteral("integrative");

// Short captions of the section tabs, so that all six fit; each tab's tip gives the full title.
QString tabCaption(const QString& section) {
    if (section == QLatin1String("effetti")) {
        return QStringLiteral("Rischi ed effetti");
    }
    if (section == QLatin1String("dispositivi_C")) {
        return QStringLiteral("Protezione collettiva");
    }
    if (section == QLatin1String("dispositivi_I")) {
        return QStringLiteral("DPI");
    }
    if (section == QLatin1String("misure")) {
        return QStringLiteral("Misure preventive");
    }
    if (section == QLatin1String("protettive")) {
        return QStringLiteral("Misure protettive");
    }
    return store::RiskCardLibrary::integrativeTitle();
}

// Rich text is refused so pasted formatting stays out of the entries; Tab moves focus instead of
// putting a tab character into an entry.
QTextEdit* sectionEditor(QWidget* parent, const QString& objectName) {
    auto* editor = new QTextEdit(parent);
    editor->setObjectName(objectName);
    editor->setAcceptRichText(false);
    editor->setTabChangesFocus(true);
    return editor;
}

}  // namespace

// newCard_ is set in the initializer list because build() reads it to choose between an editable
// and a read-only title.
CardEditorDialog::CardEditorDialog(int number, QWidget* parent) : QDialog(parent), newCard_(true) {
    setObjectName(QStringLiteral("Pos_Scheda"));
    setWindowTitle(QStringLiteral("Aggiungi Nuova Scheda"));
    build(number, {});
}

CardEditorDialog::CardEditorDialog(int number, const store::CardContent& content, QWidget* parent)
    : QDialog(parent), newCard_(false) {
    setObjectName(QStringLiteral("Pos_Scheda"));
    setWindowTitle(QStringLiteral("Modifica Scheda"));
    build(number, content);
}

void CardEditorDialog::build(int number, const store::CardContent& content) {
    setModal(true);
    resize(820, 620);
    auto* layout = new QVBoxLayout(this);

    auto* form = new QFormLayout;
    auto* numberLabel = new QLabel(QString::number(number), this);
    numberLabel->setObjectName(QStringLiteral("numero"));
    QFont bold = numberLabel->font();
    bold.setBold(true);
    numberLabel->setFont(bold);
    form->addRow(QStringLiteral("Scheda n."), numberLabel);
    // The title is trimmed here as in content(), so surrounding spaces alone do not make
    // isChanged() true.
    title_ = new QLineEdit(content.title.trimmed(), this);
    title_->setObjectName(QStringLiteral("titolo"));
    title_->setMaxLength(255);
    if (newCard_) {
        util::MainEntry::mark(title_);
    } else {
        // Versions of a card share its number and title.
        title_->setReadOnly(true);
    }
    form->addRow(QStringLiteral("Titolo"), title_);
    layout->addLayout(form);

    layout->addWidget(
        posui::paragraph(QStringLiteral("Scrivere una voce per paragrafo: INVIO inizia una nuova voce."), this));
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("sezioni"));
    // Each section editor is stored in sections_ under its key, which is also its object name, so
    // sectionBox() and content() find it by the same key.
    for (const QString& key : store::RiskCardLibrary::sectionKeys()) {
        QTextEdit* editor = sectionEditor(tabs_, key);
        setEntries(editor, content.entries(key));
        sections_.insert(key, editor);
        const int tab = tabs_->addTab(editor, tabCaption(key));
        tabs_->setTabToolTip(tab, store::RiskCardLibrary::sectionTitle(key));
    }
    // The supplementary text is plain text, not a list: it is set with setPlainText() and read
    // back trimmed as a single string.
    QTextEdit* integrative = sectionEditor(tabs_, kIntegrative);
    integrative->setPlainText(content.integrative);
    sections_.insert(kIntegrative, integrative);
    tabs_->addTab(integrative, tabCaption(kIntegrative));
    layout->addWidget(tabs_, 1);

    if (!newCard_) {
        auto* note = posui::paragraph(
            QStringLiteral("Le modifiche valgono per questo POS e per quelli che verranno creati in seguito: "
                           "i POS già esistenti mantengono la versione della scheda che usano ora."),
            this);
        note->setObjectName(QStringLiteral("notaVersione"));
        layout->addWidget(note);
    }

    ok_ = util::dialogButton(this, QStringLiteral("OK"), QStringLiteral("ok"));
    close_ = util::dialogButton(this, QStringLiteral("Chiudi"), QStringLiteral("chiudi"));
    layout->addLayout(util::buttonRow({ok_, close_}));

    connect(ok_, &QPushButton::clicked, this, &CardEditorDialog::confirm);
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    if (newCard_) {
        title_->setFocus();
    } else {
        sections_.value(store::RiskCardLibrary::sectionKeys().first())->setFocus();
    }
    // The copy is taken after every editor is filled; taken earlier, any card opened with content
    // would count as changed.
    opened_ = this->content();
}

store::CardContent CardEditorDialog::content() const {
    store::CardContent result;
    result.title = title_->text().trimmed();
    // Sections are read in sectionKeys() order, each as the list that entries() gives.
    for (const QString& key : store::RiskCardLibrary::sectionKeys()) {
        result.sections.insert(key, entries(sections_.value(key)));
    }
    result.integrative = sections_.value(kIntegrative)->toPlainText().trimmed();
    return result;
}

// The title is checked first, and focus goes back to its box; CardContent::isEmpty() decides the
// "no entry" case.
bool CardEditorDialog::confirm() {
    const store::CardContent card = content();
    if (card.title.isEmpty()) {
        util::Seams::prompts().warning(posui::title(),
                                       QStringLiteral("Attenzione è necessario inserire il titolo della scheda!"));
        title_->setFocus();
        return false;
    }
    if (card.isEmpty()) {
        util::Seams::prompts().warning(
            posui::title(), QStringLiteral("Attenzione è necessario inserire almeno una voce nella scheda!"));
        return false;
    }
    accept();
    return true;
}

bool CardEditorDialog::isChanged() const {
    return !(content() == opened_);
}

void CardEditorDialog::reject() {
    if (isChanged()) {
        // The Chiudi button, Esc and the window's close button all end up in this override,
        // because it is virtual.
        if (util::Seams::prompts().question(posui::title(), kUnsavedQuestion, util::Prompts::Icon::Warning)) {
            confirm();  // a refused save keeps the dialog open with what was typed
            // The return matters in both outcomes: an accepted confirm() has already closed the
            // dialog, and a refused one must leave it open.
            return;
        }
    }
    QDialog::reject();
}

// Paragraphs "  scala ", "" and "casco" give ["scala", "casco"]: blank and whitespace-only
// paragraphs are dropped, and the bullet is list formatting, not part of block.text().
QStringList CardEditorDialog::entries(const QTextEdit* editor) {
    QStringList result;
    for (QTextBlock block = editor->document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text().trimmed();
        if (!text.isEmpty()) {
            result.append(text);
        }
    }
    return result;
}

// createList() makes the first block a list item, and each insertBlock() keeps the cursor's block
// format, so every entry becomes a bullet of the same list; with no entries one empty bullet
// stays, ready for typing.
void CardEditorDialog::setEntries(QTextEdit* editor, const QStringList& entries) {
    editor->clear();
    QTextCursor cursor(editor->document());
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDisc);
    list.setIndent(1);
    cursor.createList(list);
    for (int i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            cursor.insertBlock();
        }
        cursor.insertText(entries.at(i));
    }
    // The editor's cursor is left after the last entry.
    editor->setTextCursor(cursor);
}

}  // namespace pos
