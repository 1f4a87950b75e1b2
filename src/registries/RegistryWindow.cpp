/*
 * Base of the registry windows. An editable name box lists every record name of the table; Enter
 * or Tab looks up the typed name and loads that record or, for an unknown name, offers to start a
 * new one. Tool keys dispatch to new, insert, update, print, delete and exit, and each write goes
 * through store::RegistryRecords, then tells the lists to reload. flags_ decides when unsaved work
 * is saved silently before a switch, a new record or closing. shown_ keeps the form as last shown,
 * so closing asks only after changes.
 */
#include "registries/RegistryWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringListModel>

#include "registries/LearntListBox.h"
#include "registries/ListReloadRequests.h"
#include "registries/LookupBoxEvents.h"
#include "store/DataStore.h"
#include "util/BlankRule.h"
#include "util/LoadingProgress.h"
#include "util/Seams.h"
#include "util/Twips.h"
#include "util/widgets/CornerGrip.h"
#include "util/widgets/DatePicker.h"
#include "util/widgets/FrameActivation.h"
#include "util/widgets/MainEntry.h"
#include "util/widgets/ToolShortcuts.h"
#include "util/widgets/WindowHost.h"

namespace registries {

namespace {

const QString kEmptyName = QStringLiteral("Campo Ragione Sociale vuoto");
const QString kCannotSave = QStringLiteral("Impossibile salvare!");
const QString kUnsavedQuestion = QStringLiteral("I dati non sono stati salvati: salvarli?");

util::ProgramState& programState() {
    return util::ProgramState::instance();
}

}  // namespace

// The band set is made before setUpShortcuts, which assigns keys to its tools; the window deletes
// itself once closed.
RegistryWindow::RegistryWindow(Setup setup, QWidget* parent)
    : QMainWindow(parent), setup_(std::move(setup)), bands_(nullptr), nameBox_(nullptr), form_(this), grip_(nullptr) {
    setObjectName(setup_.objectName);
    setWindowTitle(setup_.caption);
    setAttribute(Qt::WA_DeleteOnClose);
    bands_ = new util::BandSet(this, setup_.bands);
    connect(bands_, &util::BandSet::toolClicked, this, &RegistryWindow::dispatch);
    setUpShortcuts();

    nameBox_ = new QComboBox(this);
    nameBox_->setObjectName(QStringLiteral("ComboBox1"));
    nameBox_->setEditable(true);
    nameBox_->setInsertPolicy(QComboBox::NoInsert);
    nameBox_->setMaxVisibleItems(20);
    // A list model takes thousands of names at once; the box's own model builds an item for each.
    nameBox_->setModel(new QStringListModel(nameBox_));
    util::MainEntry::mark(nameBox_);
    LookupBoxEvents* events = LookupBoxEvents::of(nameBox_);
    // Enter and Tab confirm the name; typing alone only marks it edited, through nameTextChanged.
    events->enter = events->tab = [this] { lookUpName(); };
    connect(nameBox_, &QComboBox::editTextChanged, this, &RegistryWindow::nameTextChanged);

    // The window starts at its minimum size, which is given in twips.
    const QSize least(util::twipsToPixels(kMinimumWidth), util::twipsToPixels(kMinimumHeight));
    setMinimumSize(least);
    resize(least);
    grip_ = new util::CornerGrip(this);
    // Gaining the focus brings back the window's help text; the pane already showing it (the
    // window just opened) is left as it is.
    new util::FrameActivation(this, [this] {
        if (!inClosing_ && !util::hostHelp::shows(setup_.helpStem)) {
            showHelp(setup_.helpStem);
        }
    });
}

RegistryWindow::~RegistryWindow() = default;

void RegistryWindow::setUpShortcuts() {
    util::ToolShortcuts::of(this)->assignRegistryTools(bands_, setup_.keys);
}

QString RegistryWindow::shownKey() const {
    // Only the first key field is read, since showRecord and clearRecord keep them all equal. With
    // no key field the key is empty, so updateRecord finds nothing to save.
    return keyFields_.isEmpty() ? QString() : keyFields_.first()->text();
}

qint64 RegistryWindow::shownKeyValue() const {
    // toLongLong gives 0 for non-numeric text; " 42 " gives 42.
    return shownKey().trimmed().toLongLong();
}

// Key fields stay hidden: showRecord fills every one with the record's key column, and clearRecord
// empties them.
QLineEdit* RegistryWindow::addKeyField(const QString& objectName) {
    auto* field = new QLineEdit(this);
    field->setObjectName(objectName);
    field->hide();
    keyFields_.append(field);
    return field;
}

void RegistryWindow::setTypologyBox(LearntListBox* typology) {
    typology_ = typology;
    // Entering the typology box clears updated, so the next switch or new record saves the loaded
    // record again.
    typology_->focusGained = [this] { flags_.updated = false; };
    typology_->failed = [this](const store::DatabaseError& error) { reportError(error); };
}

QAction* RegistryWindow::tool(const QString& key) const {
    // An empty key gives no tool, so setMode and the other callers skip tools that this window
    // lacks.
    return key.isEmpty() ? nullptr : bands_->tool(setup_.keys.band, key);
}

void RegistryWindow::reportError(const store::DatabaseError& error) {
    util::Seams::prompts().error(setup_.caption, error.message());
}

void RegistryWindow::showHelp(const QString& stem) {
    util::hostHelp::show(stem);
}

void RegistryWindow::setHelpText(const QString& stem) {
    util::hostHelp::setText(stem);
}

// Opening ----------------------------------------------------------------------------------------

void RegistryWindow::open() {
    // Marks the window open, resets the flags, and loads the names and then the lists. Only after
    // that does it reset to idle, so a handed-over record is looked up in a filled name box. A
    // failure in loadLists is reported, and opening goes on.
    if (setup_.shared.windowOpen) {
        programState().*setup_.shared.windowOpen = true;
    }
    showHelp(setup_.helpStem);
    flags_ = RegistryFlags();
    util::loadingProgress::start();
    reloadNames();
    try {
        loadLists();
    } catch (const store::DatabaseError& error) {
        reportError(error);
    }
    util::loadingProgress::finish();
    resetIdle();
}

// On a store error the message is shown, the name list is left as it was, and false is returned.
bool RegistryWindow::reloadNames() {
    QStringList names;
    try {
        names = store::RegistryRecords::names(store::DataStore::work(), *setup_.table);
    } catch (const store::DatabaseError& error) {
        reportError(error);
        return false;
    }
    setNames(names);
    return true;
}

void RegistryWindow::setNames(const QStringList& names) {
    // The name box keeps its text; refilling the list is no edit of the name.
    const QString text = nameBox_->currentText();
    // Blocking signals keeps nameTextChanged from marking the name edited; setCurrentIndex(-1)
    // leaves no item chosen before the text is put back.
    const QSignalBlocker quiet(nameBox_);
    qobject_cast<QStringListModel*>(nameBox_->model())->setStringList(names);
    nameBox_->setCurrentIndex(-1);
    nameBox_->setEditText(text);
}

// States -----------------------------------------------------------------------------------------

void RegistryWindow::setMode(Mode mode) {
    // The new tool is always enabled. Insert shows outside Loaded but works only in New; update
    // shows and works only in Loaded; print and delete work only in Loaded.
    mode_ = mode;
    const ToolKeys& keys = setup_.keys;
    if (QAction* action = tool(keys.newRecord)) {
        action->setEnabled(true);
    }
    if (QAction* action = tool(keys.insert)) {
        action->setVisible(mode != Mode::Loaded);
        action->setEnabled(mode == Mode::New);
    }
    if (QAction* action = tool(keys.update)) {
        action->setVisible(mode == Mode::Loaded);
        action->setEnabled(mode == Mode::Loaded);
    }
    for (const QString& key : {keys.print, keys.remove}) {
        if (QAction* action = tool(key)) {
            action->setEnabled(mode == Mode::Loaded);
        }
    }
    modeChanged(mode);
}

void RegistryWindow::setNameQuietly(const QString& text) {
    // A counter rather than a flag, so nested quiet calls still end in the right state; text set
    // here is not a user edit.
    ++quietName_;
    nameBox_->setEditText(text);
    --quietName_;
}

void RegistryWindow::nameTextChanged() {
    if (quietName_ == 0) {
        // Any other change of text, typed or set before a lookup, counts as an edit of the name.
        flags_.nameEdited = true;
    }
}

void RegistryWindow::showRecord(const store::DbRow& row) {
    binding_.show(row);
    const QString key = row.text(setup_.keyColumn);
    for (QLineEdit* field : keyFields_) {
        field->setText(key);
    }
}

void RegistryWindow::clearRecord() {
    binding_.clear();
    for (QLineEdit* field : keyFields_) {
        field->clear();
    }
}

void RegistryWindow::setRecordEnabled(bool enabled) {
    form_.setEnabled(enabled);
}

// Clears the name, the form and the key, then snapshots the empty form so closing asks nothing. A
// record handed over through ProgramState is then put in the box and looked up, and that marks the
// name edited.
void RegistryWindow::resetIdle() {
    flags_.nameEdited = false;
    flags_.pendingName.clear();  // a name typed for an earlier record is never written for a later one
    setMode(Mode::Idle);
    setRecordEnabled(false);
    setNameQuietly(QString());
    clearRecord();
    markShown();
    const QString toOpen = setup_.shared.recordToOpen ? programState().*setup_.shared.recordToOpen : QString();
    if (!toOpen.isEmpty()) {
        nameBox_->setEditText(toOpen);
        lookUpName();
    }
}

void RegistryWindow::openHandedOver() {
    // When nothing is handed over, the window stays as it is.
    const QString toOpen = setup_.shared.recordToOpen ? programState().*setup_.shared.recordToOpen : QString();
    if (toOpen.isEmpty()) {
        return;
    }
    nameBox_->setEditText(toOpen);
    lookUpName();
}

// Name lookup ------------------------------------------------------------------------------------

void RegistryWindow::lookUpName() {
    // A blank name is ignored. record holds the box index plus one, so the first name gives 1 and
    // an unknown name gives 0.
    const QString name = nameBox_->currentText();
    if (util::BlankRule::isBlank(name)) {
        return;
    }
    const int found = nameBox_->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    flags_.record = found + 1;
    if (found < 0) {
        // The unknown name is kept for insertRecord, which saves it even when the box later holds
        // another name.
        flags_.pendingName = name;
        // noPrompt skips the question once, after the new tool cleared the box, and is reset below
        // in every case.
        if (!flags_.noPrompt && unknownNameAccepted(name)) {
            if (mode_ == Mode::New && !flags_.inserted) {
                // Already starting a record: the name is confirmed, what was typed stays.
            } else if (mode_ == Mode::Loaded) {
                // The record shown keeps what was typed into it, under its stored name.
                if (saveBeforeSwitch()) {
                    startNew(true);
                }
            } else {
                // In Idle, or in New once the record was inserted, confirming starts a fresh
                // record that keeps the typed name.
                startNew(true);
            }
        }
        flags_.noPrompt = false;
        return;
    }
    {
        const QSignalBlocker quiet(nameBox_);
        nameBox_->setCurrentIndex(found);
    }
    // If the save of the record on screen is refused, the switch stops before anything is read.
    if (!saveBeforeSwitch()) {
        return;
    }
    try {
        const std::optional<store::DbRow> row = readNamed(name);
        // A name that is in the box list but no longer in the table gives no row, and an empty
        // form in Loaded mode.
        showLoaded(row);
    } catch (const store::DatabaseError& error) {
        reportError(error);
    }
}

std::optional<store::DbRow> RegistryWindow::readNamed(const QString& name) {
    return store::RegistryRecords::named(store::DataStore::work(), *setup_.table, name);
}

bool RegistryWindow::saveBeforeSwitch() {
    // A loaded record is saved when it has a key and was not updated since it was shown; a new
    // record is saved when it was not inserted. switching makes insert keep the pending name and
    // update leave the stored name alone, because the box already holds the name being switched
    // to. Only a refusal stops the switch.
    Save result = Save::NothingToSave;
    flags_.switching = true;
    if ((!util::BlankRule::isBlank(shownKey()) && !flags_.updated) || (flags_.newRecord && !flags_.inserted)) {
        result = saveSilently();
    }
    flags_.switching = false;
    return result != Save::Refused;
}

void RegistryWindow::showLoaded(const std::optional<store::DbRow>& row) {
    // The form is cleared before the row is shown, so fields the row lacks stay empty; the
    // snapshot is taken last.
    flags_.newRecord = false;
    flags_.inserted = false;
    flags_.closing = false;
    flags_.updated = false;
    setMode(Mode::Loaded);
    clearRecord();
    if (row) {
        showRecord(*row);
    }
    setRecordEnabled(true);
    markShown();
}

// New and saves ----------------------------------------------------------------------------------

void RegistryWindow::startNew(bool keepName) {
    // Reached from the new tool. A new record that has a name and was never saved is inserted, or
    // an edited name of a loaded record is updated; a refusal leaves the window as it is.
    if (!keepName) {
        if (flags_.newRecord && !nameBox_->currentText().isEmpty() && !flags_.inserted && !flags_.updated &&
            insertRecord() == Save::Refused) {
            return;
        }
        if (flags_.nameEdited && !flags_.inserted && !flags_.updated && updateRecord() == Save::Refused) {
            return;
        }
    }
    // A name typed and kept for the new record is still unsaved.
    flags_.nameEdited = keepName && flags_.nameEdited;
    flags_.inserted = false;
    flags_.updated = false;
    flags_.closing = false;
    flags_.newRecord = true;
    setMode(Mode::New);
    // Only the new tool empties the box; noPrompt then keeps the next lookup from asking about an
    // unknown name.
    if (!keepName) {
        nameBox_->setFocus(Qt::OtherFocusReason);
        flags_.noPrompt = true;
        flags_.pendingName.clear();
        setNameQuietly(QString());
    }
    setRecordEnabled(true);
    clearRecord();
    newRecordStarted(keepName);
    markShown();
}

bool RegistryWindow::mayInsert() {
    // Checks the pending name rather than the box text, since while switching the box already
    // holds another record's name.
    if (util::BlankRule::isBlank(flags_.pendingName)) {
        util::Seams::prompts().error(kCannotSave, kEmptyName);
        return false;
    }
    return true;
}

bool RegistryWindow::mayUpdate() {
    // While switching the name is not written, so a blank box does not stop the save.
    if (!flags_.switching && util::BlankRule::isBlank(nameBox_->currentText())) {
        util::Seams::prompts().error(kCannotSave, kEmptyName);
        return false;
    }
    return true;
}

store::RegistryRecords::Learnt RegistryWindow::unlistedTypology() {
    // Without a typology box nothing is learnt, and no text is appended after the write.
    if (!typology_) {
        return {};
    }
    return {typology_->list(), typology_->unlistedText()};
}

RegistryWindow::Save RegistryWindow::insertRecord() {
    // The name on screen is the one saved, also when it was typed without Enter or Tab; while
    // switching the box already holds the other record's name, and the pending one stays.
    if (!flags_.switching) {
        flags_.pendingName = nameBox_->currentText();
    }
    // The name is checked first, then every date field must accept its text; otherwise nothing is
    // written and the flags stay as they were.
    if (!mayInsert() || !util::DatePicker::acceptAll(this, kCannotSave)) {
        return Save::Refused;
    }
    binding_.emptyShortPhones();
    // The flags as they were before the save are kept, so write can restore them if the store
    // refuses.
    const RegistryFlags before = flags_;
    flags_.newRecord = false;
    flags_.updated = false;
    flags_.nameEdited = false;
    flags_.inserted = true;
    return write(before, [this](const store::RegistryRecords::Learnt& typology) {
        // The row's values are the pending name first, then the bound field values in binding
        // order.
        store::RegistryRecords::insert(store::DataStore::work(), *setup_.table,
                                       QVariantList{flags_.pendingName} + binding_.values(), typology);
    });
}

RegistryWindow::Save RegistryWindow::updateRecord() {
    // No key means no stored record to update. This is not a refusal, so switching and closing go
    // on.
    if (util::BlankRule::isBlank(shownKey())) {
        return Save::NothingToSave;
    }
    if (!mayUpdate() || !util::DatePicker::acceptAll(this, kCannotSave)) {
        return Save::Refused;
    }
    binding_.emptyShortPhones();
    const RegistryFlags before = flags_;
    flags_.newRecord = false;
    flags_.inserted = false;
    flags_.nameEdited = false;
    flags_.updated = true;
    return write(before, [this](const store::RegistryRecords::Learnt& typology) {
        // While switching, the name box already holds the other record's name: the stored one stays.
        QVariantList values{flags_.switching ? QVariant() : QVariant(nameBox_->currentText())};
        values += binding_.values();
        // The key goes last, after the name (or Null while switching) and the bound values.
        values.append(shownKeyValue());
        store::RegistryRecords::update(store::DataStore::work(), *setup_.table, values, typology);
    });
}

RegistryWindow::Save RegistryWindow::write(const RegistryFlags& before,
                                           const std::function<void(const store::RegistryRecords::Learnt&)>& save) {
    // Read before the write, so the same text is stored and, on success, added to the box's learnt
    // list.
    const store::RegistryRecords::Learnt typology = unlistedTypology();
    try {
        save(typology);
    } catch (const store::DatabaseError& error) {
        // A failed write restores the flags, so the record still counts as unsaved.
        flags_ = before;
        reportError(error);
        return Save::Refused;
    }
    if (!typology.text.isEmpty()) {
        typology_->appendLearnt(typology.text);
    }
    markShown();
    tellRecordsChanged();
    // While closing, both the name reload and savedRecord are skipped; while switching, only
    // savedRecord is, since another record is about to be shown.
    if (!flags_.closing) {
        reloadNames();
        if (!flags_.switching) {
            savedRecord();
        }
    }
    return Save::Done;
}

// The windows that show this registry's records read them again: an open list at once, and the
// lists of other windows (the POS window's clients).
void RegistryWindow::tellRecordsChanged() {
    ListReloadRequests::instance().tellChanged(setup_.objectName);
    if (setup_.shared.listOpen && programState().*setup_.shared.listOpen) {
        ListReloadRequests::instance().request(setup_.shared.list);
    }
}

RegistryWindow::Save RegistryWindow::saveSilently() {
    return flags_.newRecord ? insertRecord() : updateRecord();
}

// Delete, exit, closing --------------------------------------------------------------------------

void RegistryWindow::deleteRecord() {
    // Focus goes back to the name box, whatever the outcome.
    nameBox_->setFocus(Qt::OtherFocusReason);
    if (const QString refusal = deleteRefusal(); !refusal.isEmpty()) {
        util::Seams::prompts().warning(setup_.caption, refusal);
        return;
    }
    if (!util::Seams::prompts().question(QStringLiteral("Conferma eliminazione dati"), deleteQuestion(),
                                         util::Prompts::Icon::Warning)) {
        deleteDeclined();
        return;
    }
    const RegistryFlags before = flags_;
    // Set while the record is removed, and restored if the removal fails.
    flags_.inserted = true;
    flags_.updated = true;
    try {
        store::RegistryRecords::remove(store::DataStore::work(), *setup_.table, shownKeyValue());
    } catch (const store::DatabaseError& error) {
        flags_ = before;
        reportError(error);
        return;
    }
    tellRecordsChanged();
    // The record the window was opened on is gone: the idle reset must not look it up again and
    // offer to store the deleted name as a new record.
    if (setup_.shared.recordToOpen) {
        QString& toOpen = programState().*setup_.shared.recordToOpen;
        // Compared with the name in the box, ignoring case.
        if (toOpen.compare(nameBox_->currentText(), Qt::CaseInsensitive) == 0) {
            toOpen.clear();
        }
    }
    // The names reload before the idle reset, so the deleted name is gone from the box list before
    // any lookup.
    reloadNames();
    resetIdle();
}

void RegistryWindow::exitWindow() {
    // Saves only when the name was edited and nothing was saved since; a refused save keeps the
    // window open.
    if (!flags_.inserted && !flags_.updated && flags_.nameEdited) {
        // The save is part of closing: the window does not go back to idle in between.
        flags_.closing = true;
        const Save result = saveSilently();
        flags_.closing = false;
        if (result == Save::Refused) {
            return;
        }
    }
    closeWindow();
}

void RegistryWindow::closeWindow() {
    // Inside an MDI frame the frame itself is closed, so the frame and the window go together.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        frame->close();
    } else {
        close();
    }
}

RegistryWindow::Closing RegistryWindow::closingChoice() {
    if (mode_ == Mode::Idle) {
        return Closing::Close;
    }
    // Asks to save when a new record has a typed name not yet inserted, or when any shown value
    // differs from the snapshot.
    const bool pendingName = mode_ == Mode::New && flags_.nameEdited && !flags_.inserted;
    return pendingName || changedSinceShown() ? Closing::AskToSave : Closing::Close;
}

QVariantList RegistryWindow::shownValues() const {
    QVariantList values{nameBox_->currentText()};
    values += binding_.values();
    // A date field's text that is no date is written as Null, yet it was typed: it counts.
    const QList<util::DatePicker*> dates = findChildren<util::DatePicker*>();
    for (const util::DatePicker* date : dates) {
        values.append(date->refusal().isEmpty() ? QString() : date->text());
    }
    return values;
}

void RegistryWindow::markShown() {
    // Taken after each idle reset, load, new start and successful write.
    shown_ = shownValues();
}

bool RegistryWindow::changedSinceShown() const {
    return shownValues() != shown_;
}

void RegistryWindow::closeEvent(QCloseEvent* event) {
    util::ProgramState& state = programState();
    // The open flag is dropped before the question and set again if the window stays.
    inClosing_ = true;
    if (setup_.shared.windowOpen) {
        state.*setup_.shared.windowOpen = false;
    }
    util::hostHelp::giveBackSideBar();
    beforeClosingQuestion();
    // closing keeps write from reloading names or calling savedRecord during this save.
    flags_.closing = true;
    bool stay = false;
    switch (closingChoice()) {
        case Closing::AskToSave:
            if (util::Seams::prompts().question(setup_.questionTitle, kUnsavedQuestion, util::Prompts::Icon::Warning)) {
                // Answering no closes the window without saving; a refused save keeps it open.
                stay = saveSilently() == Save::Refused;
            }
            break;
        case Closing::Close:
            noClosingQuestion();
            break;
        case Closing::Stay:
            stay = true;
            break;
    }
    if (!stay) {
        // mayClose can still keep a window that would otherwise close.
        stay = !mayClose();
    }
    if (stay) {
        // What was typed stays on screen, with the window.
        flags_.closing = false;
        if (setup_.shared.windowOpen) {
            state.*setup_.shared.windowOpen = true;
        }
        inClosing_ = false;
        showHelp(setup_.helpStem);
        event->ignore();
        return;
    }
    // An open list is asked to reload on every close, saved or not, and the handed-over record is
    // cleared so it is not looked up again.
    if (setup_.shared.listOpen && state.*setup_.shared.listOpen) {
        ListReloadRequests::instance().request(setup_.shared.list);
    }
    if (setup_.shared.recordToOpen) {
        (state.*setup_.shared.recordToOpen).clear();
    }
    closed();
    event->accept();
}

// Tools and focus --------------------------------------------------------------------------------

void RegistryWindow::dispatch(const QString& key) {
    const ToolKeys& keys = setup_.keys;
    // Empty keys never match, so any key not matched here, including every key of a window that
    // lacks one of these tools, goes on to dispatchOther.
    const auto is = [&key](const QString& toolKey) { return !toolKey.isEmpty() && key == toolKey; };
    if (is(keys.newRecord)) {
        startNew();
    } else if (is(keys.insert)) {
        insertRecord();
    } else if (is(keys.update)) {
        updateRecord();
    } else if (is(keys.print)) {
        print();
    } else if (is(keys.remove)) {
        deleteRecord();
    } else if (is(keys.exit)) {
        exitWindow();
    } else {
        dispatchOther(key);
    }
}

}  // namespace registries
