#pragma once

#include <functional>

#include <QList>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QString>
#include <optional>

#include "registries/RecordBinding.h"
#include "registries/RegistryForm.h"
#include "store/DbRow.h"
#include "store/RegistryRecords.h"
#include "util/ProgramState.h"
#include "util/widgets/BandSet.h"
#include "util/widgets/ToolShortcuts.h"
#include "util/widgets/WindowHost.h"

class QComboBox;
class QLineEdit;

namespace store {
class Database;
class DatabaseError;
}  // namespace store
namespace util {
class CornerGrip;
}  // namespace util

namespace registries {

class LearntListBox;

// The state a registry window keeps about the record it shows.
struct RegistryFlags {
    bool newRecord = false;   // the next save inserts
    bool inserted = false;    // the last operation was an insert or a delete
    bool updated = false;     // the last operation was an update or a delete
    bool nameEdited = false;  // the name box's text changed
    bool closing = false;     // the window is being closed
    bool switching = false;   // the shown record is saved because another was chosen
    bool noPrompt = false;    // the next unknown name is taken without asking
    QString pendingName;      // the name the next insert writes
    int record = 0;           // 1-based position of the name in the name list, 0 when not in it
};

// The registry window: one name box that is also the search box (Enter or Tab looks the name up),
// fields on pages, a tool bar dispatched by key, three states - idle, new and loaded - shown by the
// tool bar, silent saves when the user moves on (New, Esci, choosing another record), the question
// on closing with unsaved data, deletion with confirmation (a deleted record is only marked), and
// the help pane of the main window. A registry configures it with its objectName, caption, tools,
// statements and fields, and overrides only what it does differently.
//
// Saves never lose what the user typed: a save that is refused (a message says why) or that the
// store fails (its message is shown) changes no state and stops what asked for it, so the window
// keeps its data; a "Yes" to the closing question followed by a refused save keeps the window open.
class RegistryWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class Mode { Idle, New, Loaded };
    enum class Save { Done, Refused, NothingToSave };
    // What closing the window does with the data on screen.
    enum class Closing { AskToSave, Close, Stay };

    // The keys of the main band's tools, as the window's shortcuts take them.
    using ToolKeys = util::ToolShortcuts::RegistryTools;

    // The process-wide values the window keeps up to date or reads.
    struct SharedValues {
        bool util::ProgramState::*windowOpen = nullptr;       // set while the window is open
        QString util::ProgramState::*recordToOpen = nullptr;  // shown at the idle reset, emptied on closing
        bool util::ProgramState::*listOpen = nullptr;         // the list that reloads when the window closes
        QString list;                                         // that list's objectName
    };

    struct Setup {
        QString objectName;
        QString caption;
        QString helpStem;       // help text when the window opens or gains the focus
        QString questionTitle;  // title of the closing question
        QList<util::BandSet::Band> bands;
        ToolKeys keys;
        SharedValues shared;
        // The registry's table in the store: the name is the first value of insert and update,
        // the bound fields follow in the order they were added, and update ends with the key.
        const store::RegistryRecords::Table* table = nullptr;
        QString keyColumn;  // the table's key, copied into the hidden key fields
    };

    ~RegistryWindow() override;

    Mode mode() const { return mode_; }
    const RegistryFlags& flags() const { return flags_; }
    QComboBox* nameBox() const { return nameBox_; }
    util::BandSet* bands() const { return bands_; }
    // The hidden key of the record shown: empty (or a blank) when none.
    QString shownKey() const;
    qint64 shownKeyValue() const;
    // Whether what the window would write differs from what it showed after the last load, new
    // record or save.
    bool changedSinceShown() const;

    // Shows the window of this kind as a child of the main window (at its top left, or filling
    // it), or brings the open one forward.
    template <typename Window>
    static Window* showInFrame(bool maximised = false);

    // An open window given a record by a list: it shows the record handed over (the record to
    // open), saving the one shown first as choosing another record does; New as the tool does.
    virtual void openHandedOver();
    void startNewRecord() { startNew(); }

public Q_SLOTS:
    void dispatch(const QString& key);

protected:
    RegistryWindow(Setup setup, QWidget* parent);

    // Opening; each registry's constructor calls it last, when its fields exist.
    void open();

    // What each registry adds to the pattern.
    virtual void loadLists() {}  // typology, provinces, bank codes; throws store::DatabaseError
    virtual void print() {}
    virtual void dispatchOther(const QString& /*key*/) {}
    virtual void modeChanged(Mode /*mode*/) {}
    // Refusals before a save, with their messages; the pattern's: an empty name.
    virtual bool mayInsert();
    virtual bool mayUpdate();
    // The question for a name that is not stored; Yes starts a new record with that name.
    virtual bool unknownNameAccepted(const QString& name) = 0;
    virtual QString deleteQuestion() const = 0;
    virtual void deleteDeclined() {}
    // Why the record shown may not be deleted (a warning instead of the question); empty: it may.
    virtual QString deleteRefusal() const { return {}; }
    // Fields: the bound ones and the keys; a registry with more extends these.
    virtual void showRecord(const store::DbRow& row);
    virtual void clearRecord();
    virtual void setRecordEnabled(bool enabled);
    // Closing, around the question: false from mayClose keeps the window open.
    virtual void beforeClosingQuestion() {}
    virtual void noClosingQuestion() {}
    virtual bool mayClose() { return true; }
    // The pattern's: the question when what the window would write changed since the record was
    // shown, started or saved (a new record whose typed name is still pending counts as changed).
    virtual Closing closingChoice();
    // Notes what the window would write now as the shown state, after a load, a new record or a
    // save; a registry that fills fields of its own after those calls notes it again.
    void markShown();
    virtual void closed() {}

    // The pattern's operations.
    virtual void resetIdle();
    // After a save that was not part of closing or of choosing another record: the idle reset.
    virtual void savedRecord() { resetIdle(); }
    virtual void lookUpName();
    // New; keepName is the new state entered from an unknown name: no silent saves, the name kept.
    void startNew(bool keepName = false);
    // At the end of startNew, the fields cleared and enabled.
    virtual void newRecordStarted(bool /*keepName*/) {}
    Save insertRecord();
    Save updateRecord();
    // Writes the record (the flags already say what it became) with the typology typed for it, in
    // one transaction; a refused write puts the flags back.
    Save write(const RegistryFlags& before, const std::function<void(const store::RegistryRecords::Learnt&)>& save);
    Save saveSilently();
    // The silent save of the shown or pending record before another is shown; false when refused.
    bool saveBeforeSwitch();
    // Shows the row of the name looked up (none: empty fields) in the loaded state.
    void showLoaded(const std::optional<store::DbRow>& row);
    std::optional<store::DbRow> readNamed(const QString& name);
    virtual void deleteRecord();
    virtual void exitWindow();
    void closeWindow();
    // Refills the name list (the records that can be looked up); false when the store failed.
    virtual bool reloadNames();
    // Puts the names into the name box's list, keeping the text typed.
    void setNames(const QStringList& names);
    void setMode(Mode mode);
    void setNameQuietly(const QString& text);

    void closeEvent(QCloseEvent* event) override;

    // Helpers for the registries.
    RegistryFlags& editFlags() { return flags_; }
    RecordBinding& binding() { return binding_; }
    RegistryForm& form() { return form_; }
    const Setup& setup() const { return setup_; }
    QLineEdit* addKeyField(const QString& objectName);
    void setTypologyBox(LearntListBox* typology);
    LearntListBox* typologyBox() const { return typology_; }
    QAction* tool(const QString& key) const;
    void reportError(const store::DatabaseError& error);
    void showHelp(const QString& stem);
    void setHelpText(const QString& stem);
    // The window's least size (twips).
    static constexpr int kMinimumWidth = 8565;
    static constexpr int kMinimumHeight = 7770;

private:
    void tellRecordsChanged();
    void setUpShortcuts();
    void nameTextChanged();
    store::RegistryRecords::Learnt unlistedTypology();
    QVariantList shownValues() const;

    Setup setup_;
    util::BandSet* bands_;
    QComboBox* nameBox_;
    RegistryForm form_;
    RecordBinding binding_;
    QList<QLineEdit*> keyFields_;
    LearntListBox* typology_ = nullptr;
    util::CornerGrip* grip_;
    RegistryFlags flags_;
    Mode mode_ = Mode::Idle;
    int quietName_ = 0;
    QVariantList shown_;
    bool inClosing_ = false;
};

template <typename Window>
Window* RegistryWindow::showInFrame(bool maximised) {
    return util::showOnce<Window>(maximised, [] { return new Window(); });
}

}  // namespace registries
