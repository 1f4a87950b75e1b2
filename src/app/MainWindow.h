#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <functional>

#include "util/widgets/WindowHost.h"

class QCheckBox;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;

namespace util {
class BandSet;
}

namespace app {

class GettingStartedPane;
class HelpWindow;
class MainStatusBar;
class OfficeCommands;
class PlaceholderWindow;
class ProgressWindow;
class SideBar;
class WorksTreeWindow;

// The program's frame (MDIForm1): a maximised multiple-document window with the menu bar, the
// tool bar, the side bar holding the works tree or the help pane, and the status bar. Every
// command arrives as a tool key at dispatch(); every tool-bar command is in a menu as well, and F1
// (help of the window), F5 (refresh) and F6 (works tree) work anywhere in the frame. It is the
// host of the program's other windows.
class MainWindow : public QMainWindow, public util::WindowHost {
    Q_OBJECT
public:
    explicit MainWindow(bool helpTextsUpdated, QWidget* parent = nullptr);
    ~MainWindow() override;

    static const QString kCaption;
    static const QString kExitKey;  // "esci": closes the frame, which ends the program
    static const QString kLoadingPosCaption;
    static const QString kLoadingEstimateCaption;
    QMdiArea* mdiArea() const { return mdi_; }
    util::BandSet* bands() const { return bands_; }
    SideBar* sideBar() const { return sideBar_; }
    WorksTreeWindow* worksTree() const;
    MainStatusBar* statusBarWidget() const { return status_; }
    // The text of the works tree's selected node (its hidden box `controllo`).
    QString selectedNodeText() const;
    // Whether the load stopped early on an empty company table (and has not gone on since).
    bool loadedLayoutOnly() const { return layoutOnly_; }
    // The guide the side bar shows while there is no firm; none once the load has gone on.
    GettingStartedPane* gettingStarted() const;

    // Hosting the program's windows.
    QMdiArea* childArea() const override { return mdi_; }
    QMdiSubWindow* addChild(QWidget* window) override;
    void showHelp(const QString& stem) override;
    void setHelpText(const QString& stem) override;
    bool showsHelp(const QString& stem) const override;
    void giveBackSideBar() override;
    void setFrameTitle(const QString& title) override { setWindowTitle(title); }

    // The side bar with the works tree, rebuilt from the database.
    void showWorksTree();
    HelpWindow* helpWindow() const;
    ProgressWindow* progressWindow() const { return progress_; }

    // Whether dispatch() has a command for this tool key.
    static bool hasCommand(const QString& key);

public Q_SLOTS:
    // Runs the command of the key; a key without one is a fault of the bands, and is logged.
    void dispatch(const QString& key);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Command = std::function<void(MainWindow&)>;
    // The window's commands by tool key, built once (MainWindowCommands.cpp).
    static const QHash<QString, Command>& commands();

    void load(bool helpTextsUpdated);
    // The load after the early stop: tree, disclaimer, fix-ups; when the first firm exists.
    void finishLoad();
    // Without a firm the side bar shows the guide; once there is one, the load goes on.
    void showGuideOrGoOn();
    // "Per iniziare" from the help menu: the guide in the side bar with the steps done marked.
    void showGettingStarted();
    void refreshGuideProgress();
    void loadDemoData();
    void runDataFixups();
    void countDeadlines();
    void refreshCheckMarks();
    void toggleTransparency();
    void tileChildren(Qt::Orientation orientation);
    void openSupportMail(const QString& subject, const QString& body);
    void openWebSite();
    void deleteSelectedPos();
    // `stampal`, `stampal2`, `stampal3`: the POS of the work chosen in the tree, with or without its cards.
    void printSelectedPos(const QString& key);
    void popUpWindowList(const QPoint& globalPosition);
    void refreshSideBar();
    // The help text of the windows open, in the side bar (F1).
    void showHelpOfOpenWindows();
    // The works tree in the side bar, with the focus (F6), also while a window shows its help.
    void showWorksTreeForKeyboard();
    void setUpShortcuts();
    void fitToolBar();
    void openSelectedPos();
    void hostPlaceholder();
    void setUpProgressBand();
    void showAbout();

    QMdiArea* mdi_;
    util::BandSet* bands_;
    SideBar* sideBar_;
    MainStatusBar* status_;
    QLineEdit* codiceL_;
    QCheckBox* trasparenza_;
    QPointer<WorksTreeWindow> tree_;
    QPointer<HelpWindow> help_;
    QPointer<GettingStartedPane> guide_;
    PlaceholderWindow* placeholder_;
    QWidget* progressBand_;
    ProgressWindow* progress_;
    OfficeCommands* office_;
    bool layoutOnly_ = false;
};

}  // namespace app
