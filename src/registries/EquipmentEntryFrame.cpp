/*
 * Form for one piece of equipment inside a group box: name, maker and model are editable lookup
 * boxes that narrow each other, and the other fields are plain texts, fixed choices or a date.
 * loadChoices() must run before showItem(), since it fills the typology, qualification and
 * check-kind lists and the kinds_ table that showItem() and showNextCheck() search by id.
 * showItem() copies an EquipmentItem into the fields, item() reads them back with a refusal text
 * for a bad date or number, and clearFields() blanks them. Each change of check kind or last check
 * date recomputes the next check shown.
 */
#include "registries/EquipmentEntryFrame.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

#include "registries/LookupBoxEvents.h"
#include "store/Database.h"
#include "store/DatabaseError.h"
#include "store/TrainingExpiry.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/DeadlineColours.h"
#include "util/widgets/DecimalComma.h"
#include "util/widgets/DialogParts.h"
#include "util/widgets/HintIcon.h"
#include "util/widgets/MainEntry.h"

namespace registries {

namespace {

// The lines the info icon shows, one per entry.
const QStringList kHint{
    QStringLiteral("Scrivere l'Attrezzatura (es. Betoniera a bicchiere), premere TAB"),
    QStringLiteral("scrivere la marca, premere TAB, scrivere Modello/Matricola, selezionare"),
    QStringLiteral("tipologia e selezionare SALVA NUOVO. "),
    QStringLiteral("Per modificarla selezionarla con doppio clic, modificarla e selezionare SALVA NUOVO"),
    QStringLiteral("Per Eliminarla selezionarla e premere CANC"),
};
const QString kFixedAreInstallations = QStringLiteral(
    "ATTENZIONE! Alcune attrezzature che sono fisse in cantiere una volta montate (Gru, Argani, ecc) "
    "sono da considerare IMPIANTI");
constexpr int kTextLimit = 255;

// Editable boxes never add typed text to their list and cap it at 255 characters; every box asks
// for room for at least 8 characters.
QComboBox* choiceBox(const QString& objectName, bool editable, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(editable);
    if (editable) {
        box->setInsertPolicy(QComboBox::NoInsert);
        box->lineEdit()->setMaxLength(kTextLimit);
    }
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(8);
    return box;
}

QLineEdit* textField(const QString& objectName, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setMaxLength(kTextLimit);
    return field;
}

// A decimal number as typed, with a comma or a point; none when the field is empty. ok is false
// for a text that is not a number.
std::optional<double> readNumber(const QLineEdit* field, bool* ok) {
    const QString text = field->text().trimmed();
    *ok = true;
    if (text.isEmpty()) {
        return std::nullopt;
    }
    // Points become commas before the Italian parse, so "85.5" and "85,5" both give 85.5.
    const double value = QLocale(QLocale::Italian).toDouble(QString(text).replace(u'.', u','), ok);
    return *ok ? std::optional<double>(value) : std::nullopt;
}

QString numberText(const std::optional<double>& number) {
    // Formats with six significant digits in Italian style, so 85.5 shows as "85,5"; no value
    // shows as an empty field.
    return number ? QLocale(QLocale::Italian).toString(*number, 'g', 6) : QString();
}

}  // namespace

const QString EquipmentEntryFrame::kNewCaption = QStringLiteral("Inserimento Nuova Attrezzatura");

// Builds the fields and the layout only: the typology, qualification, check-kind and name lists
// stay empty until loadChoices() runs.
EquipmentEntryFrame::EquipmentEntryFrame(store::Database& db, QWidget* parent)
    : QGroupBox(kNewCaption, parent),
      db_(db),
      name_(choiceBox(QStringLiteral("Attrezzatura"), true, this)),
      maker_(choiceBox(QStringLiteral("Marca"), true, this)),
      model_(choiceBox(QStringLiteral("Modello"), true, this)),
      typology_(choiceBox(QStringLiteral("Tipologia"), false, this)),
      serial_(textField(QStringLiteral("numeroSerie"), this)),
      year_(textField(QStringLiteral("anno"), this)),
      ce_(choiceBox(QStringLiteral("marcaturaCE"), false, this)),
      inail_(textField(QStringLiteral("matricolaInail"), this)),
      qualification_(choiceBox(QStringLiteral("abilitazione"), false, this)),
      checkKind_(choiceBox(QStringLiteral("verifica"), false, this)),
      lastCheck_(new util::DatePicker(this)),
      nextCheck_(new QLabel(this)),
      noise_(textField(QStringLiteral("rumore"), this)),
      vibration_(textField(QStringLiteral("vibrazioni"), this)),
      vibrationKind_(choiceBox(QStringLiteral("tipoVibrazioni"), false, this)),
      cancel_(util::dialogButton(this, QStringLiteral("Annulla"), QStringLiteral("annulla"))) {
    setObjectName(QStringLiteral("frameAttrezzatura"));
    for (QWidget* entry : {static_cast<QWidget*>(name_), static_cast<QWidget*>(maker_), static_cast<QWidget*>(model_),
                           static_cast<QWidget*>(typology_)}) {
        util::MainEntry::mark(entry);
    }
    lastCheck_->setObjectName(QStringLiteral("ultimaVerifica"));
    lastCheck_->setDateOrEmpty(QDate());
    nextCheck_->setObjectName(QStringLiteral("prossimaVerifica"));
    // The minimum width leaves room for a date followed by its state text, plus 12 pixels.
    nextCheck_->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 (in scadenza)")) + 12);
    // Needed so that the Window colour set by showNextCheck() is painted behind the text.
    nextCheck_->setAutoFillBackground(true);
    year_->setValidator(new QIntValidator(0, 9999, year_));
    year_->setMaxLength(4);
    // Index 0 is blank and means not stated, so item() leaves ceMarking unset; index 1 gives true
    // and index 2 gives false.
    ce_->addItems({QString(), QStringLiteral("Sì"), QStringLiteral("No")});
    vibrationKind_->addItem(QString());
    vibrationKind_->addItems(store::EquipmentRegistry::vibrationKinds());
    util::DecimalComma::install(noise_);
    util::DecimalComma::install(vibration_);

    auto* top = new QHBoxLayout;
    top->addWidget(util::hintIcon(QStringLiteral("info"), QStringLiteral("ATTREZZATURE"), kHint, this, 20000));
    auto* warning = new QLabel(kFixedAreInstallations, this);
    warning->setObjectName(QStringLiteral("avviso"));
    warning->setWordWrap(true);
    top->addWidget(warning, 1);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(2);
    // Each logical row takes two grid rows, caption then field: logical row 2 uses grid rows 4 and
    // 5, which is why the next-check label and the vibration pair are placed there by hand.
    const auto field = [this, grid](const QString& caption, QWidget* widget, int row, int column, int span = 1) {
        grid->addWidget(util::fieldCaption(caption, widget, this), row * 2, column, 1, span);
        grid->addWidget(widget, row * 2 + 1, column, 1, span);
    };
    field(QStringLiteral("Attrezzatura"), name_, 0, 0, 2);
    field(QStringLiteral("Marca"), maker_, 0, 2);
    field(QStringLiteral("Modello/Matricola/Targa"), model_, 0, 3, 2);
    field(QStringLiteral("Tipologia"), typology_, 0, 5);
    field(QStringLiteral("Numero di serie"), serial_, 1, 0);
    field(QStringLiteral("Anno di costruzione"), year_, 1, 1);
    field(QStringLiteral("Marcatura CE"), ce_, 1, 2);
    field(QStringLiteral("Matricola INAIL"), inail_, 1, 3);
    field(QStringLiteral("Abilitazione dell'operatore (art. 73 c. 5)"), qualification_, 1, 4, 2);
    field(QStringLiteral("Verifica periodica (Allegato VII)"), checkKind_, 2, 0, 2);
    field(QStringLiteral("Ultima verifica"), lastCheck_, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("Prossima verifica"), this), 4, 3);
    grid->addWidget(nextCheck_, 5, 3);
    field(QStringLiteral("Rumore dichiarato dB(A)"), noise_, 2, 4);
    auto* vibrationRow = new QHBoxLayout;
    vibrationRow->addWidget(vibration_, 1);
    vibrationRow->addWidget(vibrationKind_, 1);
    grid->addWidget(util::fieldCaption(QStringLiteral("Vibrazioni dichiarate m/s²"), vibration_, this), 4, 5);
    vibrationKind_->setAccessibleName(QStringLiteral("Tipo di vibrazioni"));
    grid->addLayout(vibrationRow, 5, 5);
    for (int column = 0; column < 6; ++column) {
        grid->setColumnStretch(column, 1);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(4);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addLayout(util::buttonRow({cancel_}));

    // The chosen, focusOut and enter hooks of the name box refill the makers for the current name;
    // the same hooks of the maker box refill the models for the current name and maker.
    for (QComboBox* box : {name_, maker_}) {
        LookupBoxEvents* events = LookupBoxEvents::of(box);
        const auto refill = box == name_ ? std::function<void()>([this] { refillMakers(); })
                                         : std::function<void()>([this] { refillModels(); });
        events->chosen = refill;
        events->focusOut = refill;
        events->enter = refill;
    }
    LookupBoxEvents::of(model_);
    connect(checkKind_, &QComboBox::currentIndexChanged, this, &EquipmentEntryFrame::showNextCheck);
    connect(lastCheck_, &util::DatePicker::dateChanged, this, &EquipmentEntryFrame::showNextCheck);
    // Sets the label's text and colour once, before either signal has fired.
    showNextCheck();
}

// Each list is rebuilt from scratch: typology with nothing chosen, and qualification and check
// kind with a blank first entry carrying id 0, which item() stores as none. Errors from these
// database reads are not caught here and reach the caller.
void EquipmentEntryFrame::loadChoices() {
    typology_->clear();
    for (const store::EquipmentRegistry::Typology& t : store::EquipmentRegistry::typologies()) {
        typology_->addItem(t.name);
    }
    typology_->setCurrentIndex(-1);

    qualification_->clear();
    qualification_->addItem(QString(), 0);
    for (const store::CourseType& type : store::TrainingExpiry::courseTypes(db_)) {
        qualification_->addItem(type.name, type.id);
    }
    checkKind_->clear();
    checkKind_->addItem(QString(), 0);
    // kinds_ keeps the months of each kind for showNextCheck(), which looks them up by id.
    kinds_ = store::EquipmentChecks::kinds(db_);
    for (const store::CheckKind& kind : std::as_const(kinds_)) {
        // For example, a kind with months 12 appears as its name followed by " (ogni 12 mesi)";
        // with months of 0 or less, the name appears alone.
        const QString every = kind.months > 0 ? QStringLiteral(" (ogni %1 mesi)").arg(kind.months) : QString();
        checkKind_->addItem(kind.name + every, kind.id);
    }
    reloadNames();
}

void EquipmentEntryFrame::reloadNames() {
    fillLookupList(name_, store::EquipmentRegistry::names(db_), true);
}

void EquipmentEntryFrame::refillMakers() {
    try {
        // The makers are filtered by the name as it is currently typed or chosen.
        fillLookupList(maker_, store::EquipmentRegistry::makers(db_, name_->currentText()), true);
    } catch (const store::DatabaseError& error) {
        // Without a failed callback, the error is dropped and the list keeps its previous entries.
        if (failed) {
            failed(error.message());
        }
    }
}

void EquipmentEntryFrame::refillModels() {
    try {
        fillLookupList(model_, store::EquipmentRegistry::models(db_, name_->currentText(), maker_->currentText()),
                       true);
    } catch (const store::DatabaseError& error) {
        if (failed) {
            failed(error.message());
        }
    }
}

// The months come from kinds_ by the selected id. The blank entry (id 0), or an id missing from
// kinds_, gives 0; if an id appears twice, the last match wins.
void EquipmentEntryFrame::showNextCheck() {
    const qint64 id = checkKind_->currentData().toLongLong();
    int months = 0;
    for (const store::CheckKind& kind : std::as_const(kinds_)) {
        if (kind.id == id) {
            months = kind.months;
        }
    }
    const QDate due = store::EquipmentChecks::nextDue(lastCheck_->dateOrEmpty(), months);
    const store::DeadlineState state = store::deadlineState(due, QDate::currentDate());
    QString text;
    QColor back = palette().color(QPalette::Window);
    // With a valid due date, the label shows "dd/MM/yyyy (state)" on the state's colour, or on the
    // window colour when deadlineBackground() returns none. With no due date but a kind chosen, it
    // shows that the last check is missing. In every other case it stays empty on the window
    // colour.
    if (due.isValid()) {
        text =
            due.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" (") + store::deadlineStateText(state) + u')';
        if (const QColor colour = util::deadlineBackground(state); colour.isValid()) {
            back = colour;
        }
    } else if (id > 0) {
        text = QStringLiteral("manca l'ultima verifica");
    }
    nextCheck_->setText(text);
    QPalette colours = nextCheck_->palette();
    colours.setColor(QPalette::Window, back);
    nextCheck_->setPalette(colours);
}

// Fills the item in field order and stops at the first bad entry (the last check date, then noise,
// then vibration), setting *refusal and returning the item as far as it was filled. *refusal is
// written only on refusal, so the caller must pass an empty string and test it afterwards.
store::EquipmentItem EquipmentEntryFrame::item(QString* refusal) const {
    store::EquipmentItem it;
    it.name = name_->currentText();
    it.maker = maker_->currentText();
    it.model = model_->currentText();
    // Index -1 means no typology has been chosen, and it is stored as empty text.
    it.typology = typology_->currentIndex() >= 0 ? typology_->currentText() : QString();
    it.serialNumber = serial_->text();
    // An empty or non-numeric year reads as 0 through toInt(); showItem() shows 0 as an empty
    // field.
    it.year = year_->text().trimmed().toInt();
    if (ce_->currentIndex() > 0) {
        it.ceMarking = ce_->currentIndex() == 1;
    }
    it.inailNumber = inail_->text();
    // The blank first entries carry 0, so choosing nothing stores id 0.
    it.courseType = qualification_->currentData().toLongLong();
    it.checkKind = checkKind_->currentData().toLongLong();
    it.lastCheck = lastCheck_->dateOrEmpty();
    if (const QString why = lastCheck_->refusalMessage(); !why.isEmpty()) {
        *refusal = why;
        return it;
    }
    bool ok = true;
    it.noise = readNumber(noise_, &ok);
    if (!ok) {
        *refusal = QStringLiteral("Attenzione! Il rumore dichiarato deve essere un numero (es. 85,5).");
        return it;
    }
    it.vibration = readNumber(vibration_, &ok);
    if (!ok) {
        *refusal = QStringLiteral("Attenzione! Le vibrazioni dichiarate devono essere un numero (es. 2,5).");
        return it;
    }
    it.vibrationKind = vibrationKind_->currentText();
    return it;
}

// An id that is not in the list, 0 included, selects the blank first entry.
void EquipmentEntryFrame::selectData(QComboBox* box, qint64 id) {
    const int found = box->findData(id);
    box->setCurrentIndex(found >= 0 ? found : 0);
}

void EquipmentEntryFrame::showItem(const store::EquipmentItem& it) {
    name_->setEditText(it.name.trimmed());
    maker_->setEditText(it.maker.trimmed());
    model_->setEditText(it.model.trimmed());
    // MatchFixedString compares without regard to case; a typology that is not in the list gives
    // -1, so none is chosen.
    typology_->setCurrentIndex(typology_->findText(it.typology.trimmed(), Qt::MatchFixedString));
    serial_->setText(it.serialNumber);
    year_->setText(it.year > 0 ? QString::number(it.year) : QString());
    ce_->setCurrentIndex(it.ceMarking ? (*it.ceMarking ? 1 : 2) : 0);
    inail_->setText(it.inailNumber);
    selectData(qualification_, it.courseType);
    selectData(checkKind_, it.checkKind);
    lastCheck_->setDateOrEmpty(it.lastCheck);
    noise_->setText(numberText(it.noise));
    vibration_->setText(numberText(it.vibration));
    // An unknown kind falls back to the blank entry at index 0.
    vibrationKind_->setCurrentIndex(std::max(0, vibrationKind_->findText(it.vibrationKind)));
    // Called directly because the check-kind and date signals fire only when their value actually
    // changes.
    showNextCheck();
}

void EquipmentEntryFrame::clearFields() {
    name_->clearEditText();
    clearLookupList(maker_);
    clearLookupList(model_);
    // -1 leaves no typology chosen, as after loadChoices(); the other boxes below go back to their
    // blank first entry.
    typology_->setCurrentIndex(-1);
    for (QLineEdit* field : {serial_, year_, inail_, noise_, vibration_}) {
        field->clear();
    }
    for (QComboBox* box : {ce_, qualification_, checkKind_, vibrationKind_}) {
        box->setCurrentIndex(0);
    }
    lastCheck_->setDateOrEmpty(QDate());
    showNextCheck();
}

}  // namespace registries
