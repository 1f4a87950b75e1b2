#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QString>
#include <array>
#include <functional>

class QMdiSubWindow;
class QTabWidget;

namespace store {
class Database;
struct PosGeneralData;
}  // namespace store
namespace util {
class BandSet;
class RowDeletionMenu;
}  // namespace util

namespace pos {

class AttachmentsTab;
class GeneralTab;
class NoiseTab;
class ProceduresTab;
class SiteTab;
class VibrationTab;

// The POS editor (form `Pos`): the tab control `SSTab1` of twelve tabs that follow the letters of
// D.Lgs. 81/2008, Allegato XV, point 3.2, and a thirteenth for the site and its emergencies, the tool bar that creates
// and saves the POS and starts its print, and the row-deletion menu of its lists. It opens in the mode the caller put
// in the program state: a new POS (numbered for the firm and the year) or the POS of an existing work. At most one
// exists at a time.
class PosWindow : public QMainWindow {
    Q_OBJECT
public:
    enum class State { New, Existing };
    enum class Save { Saved, Refused, Failed, NothingToSave };

    // What the caller hands over: the works tree's selected node, and for a new POS started from
    // a company of the tree, that the node names the firm.
    struct Opening {
        QString nodeText;
        bool firmFromNode = false;
    };

    explicit PosWindow(const Opening& opening, QWidget* parent = nullptr);
    ~PosWindow() override;

    // The main window's commands: close the open POS window, set the open mode, and show the POS
    // window as a child of the main window, maximised. Nothing when the open POS window stays open
    // or the POS of the selected work cannot be opened.
    static PosWindow* openNew(const Opening& opening);
    static PosWindow* openWork(const QString& nodeText);
    // "Nuovo POS da questo": asks the year, makes the new POS from the stored POS of that work (an
    // open POS window of the work saves first) and opens it. Nothing when the user cancels or the
    // copy cannot be made (said to the user).
    static PosWindow* openCopy(const QString& sourceCode, const QString& sourceCaption, QWidget* parent);
    // The open POS window, if any.
    static PosWindow* current();
    // Closes the open POS window; false when it stays open (its save failed and the user kept it).
    static bool closeCurrent();

    // The help text of a tab.
    static QString helpStem(int tab);
    static const QString kCaptionNew;  // "Inserimento Nuovo Pos"
    static const QString kTabRefusal;  // "Prima di Compilare il POS è necessario salvare i dati generali..."

    bool opened() const { return opened_; }
    State state() const { return state_; }
    bool isNewMode() const { return newMode_; }
    QString workCode() const { return workCode_; }
    qint64 posId() const { return posId_; }
    QString iconName() const { return iconName_; }

    QTabWidget* tabs() const { return tabs_; }
    util::BandSet* bands() const { return bands_; }
    util::RowDeletionMenu* rowDeletionMenu() const { return menu_; }
    GeneralTab* generalTab() const { return general_; }
    VibrationTab* vibrationTab() const { return vibration_; }
    ProceduresTab* proceduresTab() const { return procedures_; }
    AttachmentsTab* attachmentsTab() const { return attachments_; }
    SiteTab* siteTab() const { return site_; }

    // Salva Nuovo: creates the POS. False when refused or when the store failed (said to the user).
    bool saveNew();
    // Salva Modifiche: writes the general data of the existing POS.
    Save saveChanges();
    // "Nuova Revisione": records a revision of the POS; false when none was recorded.
    bool newRevision();

public Q_SLOTS:
    void dispatch(const QString& key);
    // Asks where the print goes, then prints the POS (`astampa` with its cards first, `bstampa`)
    // or its cards alone (`cstampa`).
    void print(const QString& key);

Q_SIGNALS:
    // A print tool was chosen and the general data were saved: `astampa`, `bstampa` or `cstampa`.
    void printRequested(const QString& key);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static PosWindow* showInFrame(const Opening& opening);
    void buildTabs();
    void load(const Opening& opening);
    void loadFirmAndClients();
    // The client list read again after the client window stored or deleted a client; the client
    // chosen stays chosen.
    void reloadFirm();
    void reloadClients();
    bool openExisting();
    void loadLists();
    void setState(State state);
    void firmSelected();
    void renumber(int year);
    void refreshFirmFields();
    void tabChanged(int tab);
    void loadTab(int tab);
    store::PosGeneralData collect() const;
    bool checkParties();
    // With the firm chosen and no client in the registry yet: says that a POS needs one and, when
    // the user agrees, opens the client window to create it. True when it was offered.
    bool offerFirstClient();
    // True when the registry holds no client; an empty list is read again first.
    bool hasTypedData() const;
    bool noClientsYet();
    void reportError(const QString& message);

    store::Database& db_;
    util::BandSet* bands_;
    util::RowDeletionMenu* menu_;
    QTabWidget* tabs_;
    GeneralTab* general_ = nullptr;
    NoiseTab* noise_ = nullptr;
    VibrationTab* vibration_ = nullptr;
    ProceduresTab* procedures_ = nullptr;
    AttachmentsTab* attachments_ = nullptr;
    SiteTab* site_ = nullptr;
    // What loads each tab's lists for a POS.
    std::array<std::function<void(qint64)>, 13> tabLoaders_;

    bool newMode_ = true;
    bool opened_ = false;
    bool loading_ = false;
    bool closed_ = false;
    State state_ = State::New;
    QString workCode_;
    QString numberingRefusal_;
    qint64 posId_ = 0;
    QString iconName_;
};

}  // namespace pos
