/*
 * Builds a main window's menu bar, tool bars and pop-up menus from one table of bands, with one
 * QAction per tool. Each keyed action is indexed under "band/key" and every action also goes into
 * a flat list, so tools sharing a key across bands can be found, checked or hidden together. The
 * constructor creates all pop-up menus before filling any band, and fill creates each action
 * through makeAction. saveLayout and restoreLayout keep tool bar visibility, check marks, hidden
 * tools and the window's saved bar state in a JSON file.
 */
#include "util/widgets/BandSet.h"

#include <QAction>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QToolBar>
#include <QToolButton>

#include "util/widgets/ToolIcons.h"

namespace util {

namespace {

// Joins band and key into the index key of actions_; for example band "main" and key "open" give
// "main/open".
QString actionKey(const QString& band, const QString& key) {
    return band + u'/' + key;
}

// The caption with a mnemonic on its first letter that no earlier entry of the bar or menu took
// (Alt and the letter open the entry from the keyboard, the letter alone within an open menu);
// unchanged when every letter is taken.
QString withMnemonic(const QString& caption, QString* taken) {
    // Letters are compared in lower case, so "File" then "Finestra" give "&File" then "F&inestra",
    // because 'f' is already taken.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        const QChar letter = caption.at(i).toLower();
        if (letter.isLetter() && !taken->contains(letter)) {
            taken->append(letter);
            return caption.left(i) + u'&' + caption.mid(i);
        }
    }
    return caption;
}

}  // namespace

// Every pop-up menu is created before any band is filled, so that a tool in any band, including an
// earlier one, can find the menu it opens in popups_.
BandSet::BandSet(QMainWindow* window, const QList<Band>& bands) : QObject(window), window_(window), bands_(bands) {
    // Pop-up bands first, so that the menu bar and tool bars can open them.
    for (const Band& band : bands_) {
        if (band.kind == Kind::Popup) {
            auto* menu = new QMenu(band.caption, window_);
            menu->setObjectName(band.name);
            popups_.insert(band.name, menu);
        }
    }
    for (const Band& band : bands_) {
        switch (band.kind) {
            case Kind::Popup:
                fill(popups_.value(band.name), band);
                break;
            case Kind::MenuBar:
                // menuBar() hands back the window's menu bar, so the menu bar band fills that bar
                // rather than a new one.
                window_->menuBar()->setObjectName(band.name);
                fill(window_->menuBar(), band);
                break;
            case Kind::ToolBar:
            case Kind::SideToolBar: {
                auto* bar = new QToolBar(band.caption, window_);
                bar->setObjectName(band.name);
                // Top tool bars put the caption under the icon; side tool bars put it beside the
                // icon, which suits a narrow vertical bar.
                bar->setToolButtonStyle(band.kind == Kind::ToolBar ? Qt::ToolButtonTextUnderIcon
                                                                   : Qt::ToolButtonTextBesideIcon);
                window_->addToolBar(band.kind == Kind::ToolBar ? Qt::TopToolBarArea : Qt::LeftToolBarArea, bar);
                toolBars_.insert(band.name, bar);
                fill(bar, band);
                break;
            }
        }
    }
}

// The action is parented to its container, so it is deleted along with it. Tools with an empty key
// are still created and kept in allActions_, but they are not indexed and emit no toolClicked.
QAction* BandSet::makeAction(const QString& band, const Tool& tool, QObject* parent) {
    auto* action = new QAction(tool.caption, parent);
    action->setObjectName(tool.key);
    if (!tool.key.isEmpty()) {
        actions_.insert(actionKey(band, tool.key), action);
        const QString key = tool.key;
        // The key is captured by value, so the signal still carries the right key after the Tool
        // is gone.
        connect(action, &QAction::triggered, this, [this, key] { Q_EMIT toolClicked(key); });
    }
    allActions_ << action;
    return action;
}

void BandSet::fill(QWidget* container, const Band& band) {
    auto* menu = qobject_cast<QMenu*>(container);
    auto* bar = qobject_cast<QToolBar*>(container);
    auto* menuBar = qobject_cast<QMenuBar*>(container);
    // Taken mnemonic letters are kept per band, so mnemonics are unique within one bar or menu but
    // may repeat in another.
    QString mnemonics;
    for (const Tool& tool : band.tools) {
        if (tool.role == Tool::Role::Separator) {
            if (menu) {
                menu->addSeparator();
            } else if (bar) {
                bar->addSeparator();
            }
            continue;
        }
        // Headings are shown only in menus, as sections; tool bars and the menu bar skip them.
        if (tool.role == Tool::Role::Heading) {
            if (menu) {
                menu->addSection(tool.caption);
            }
            continue;
        }
        QAction* action = makeAction(band.name, tool, container);
        if (menuBar || menu) {
            // In menus and the menu bar this replaces the plain caption set by makeAction with one
            // carrying a mnemonic.
            action->setText(withMnemonic(tool.caption, &mnemonics));
        }
        // popups_.value gives nullptr for a name that is not a pop-up band, so only tools that
        // name one get a submenu.
        if (QMenu* sub = popups_.value(tool.subBand)) {
            action->setMenu(sub);
        }
        if (!menuBar) {
            ToolIcons::decorate(action, band.name);
        }
        container->addAction(action);
        // widgetForAction gives the button only after addAction. InstantPopup makes a press
        // anywhere on the button open the menu.
        if (bar && action->menu()) {
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) {
                button->setPopupMode(QToolButton::InstantPopup);
            }
        }
    }
}

QAction* BandSet::tool(const QString& band, const QString& key) const {
    return actions_.value(actionKey(band, key));
}

QList<QAction*> BandSet::tools(const QString& key) const {
    QList<QAction*> found;
    for (QAction* action : allActions_) {
        // Finds tools by their key across every band, in creation order.
        if (action->objectName() == key) {
            found << action;
        }
    }
    return found;
}

QMenu* BandSet::popupMenu(const QString& band) const {
    return popups_.value(band);
}

QToolBar* BandSet::toolBar(const QString& band) const {
    return toolBars_.value(band);
}

QStringList BandSet::bandNames() const {
    QStringList names;
    for (const Band& band : bands_) {
        names << band.name;
    }
    return names;
}

void BandSet::popUp(const QString& band, const QPoint& globalPosition) {
    if (QMenu* menu = popups_.value(band)) {
        menu->popup(globalPosition);
    }
}

bool BandSet::isBandVisible(const QString& band) const {
    const QToolBar* bar = toolBars_.value(band);
    return bar && !bar->isHidden();
}

void BandSet::setBandVisible(const QString& band, bool visible) {
    if (QToolBar* bar = toolBars_.value(band)) {
        bar->setVisible(visible);
    }
}

void BandSet::setChecked(const QString& key, bool checked) {
    for (QAction* action : tools(key)) {
        action->setCheckable(true);
        action->setChecked(checked);
    }
}

bool BandSet::isChecked(const QString& key) const {
    const QList<QAction*> found = tools(key);
    // Reports only the first tool with this key; setChecked keeps all of them in step.
    return !found.isEmpty() && found.first()->isChecked();
}

void BandSet::setToolVisible(const QString& key, bool visible) {
    for (QAction* action : tools(key)) {
        action->setVisible(visible);
    }
}

void BandSet::setCaption(const QString& band, const QString& key, const QString& caption) {
    if (QAction* action = tool(band, key)) {
        action->setText(caption);
    }
}

bool BandSet::saveLayout(const QString& path) const {
    QJsonObject bands;
    // Only tool bars are recorded here; the menu bar and pop-up menus have no visibility entry.
    for (auto it = toolBars_.constBegin(); it != toolBars_.constEnd(); ++it) {
        bands.insert(it.key(), !it.value()->isHidden());
    }
    QJsonObject checks;
    QJsonObject hidden;
    for (QAction* action : allActions_) {
        if (action->objectName().isEmpty()) {
            continue;
        }
        // Only checkable tools are stored, and only hidden tools are listed, so a restore never
        // shows a tool again.
        if (action->isCheckable()) {
            checks.insert(action->objectName(), action->isChecked());
        }
        if (!action->isVisible()) {
            hidden.insert(action->objectName(), true);
        }
    }
    QJsonObject layout{{QStringLiteral("format"), QStringLiteral("vellaro-layout-1")},
                       {QStringLiteral("bands"), bands},
                       {QStringLiteral("checks"), checks},
                       {QStringLiteral("hiddenTools"), hidden},
                       {QStringLiteral("positions"), QString::fromLatin1(window_->saveState().toBase64())}};
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old layout file in place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write(QJsonDocument(layout).toJson());
    return file.commit();
}

bool BandSet::restoreLayout(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    // Text that does not parse gives an empty object, which fails the format check below.
    const QJsonObject layout = QJsonDocument::fromJson(file.readAll()).object();
    if (layout.value(QStringLiteral("format")).toString() != QStringLiteral("vellaro-layout-1")) {
        return false;  // not ours, or damaged: the designed layout stays
    }
    // The bar state is restored first, so the explicit band visibilities that follow override what
    // it set. Names that match no band or tool are ignored by the setters.
    window_->restoreState(QByteArray::fromBase64(layout.value(QStringLiteral("positions")).toString().toLatin1()));
    const QJsonObject bands = layout.value(QStringLiteral("bands")).toObject();
    for (auto it = bands.constBegin(); it != bands.constEnd(); ++it) {
        setBandVisible(it.key(), it.value().toBool());
    }
    const QJsonObject checks = layout.value(QStringLiteral("checks")).toObject();
    for (auto it = checks.constBegin(); it != checks.constEnd(); ++it) {
        setChecked(it.key(), it.value().toBool());
    }
    const QJsonObject hidden = layout.value(QStringLiteral("hiddenTools")).toObject();
    for (auto it = hidden.constBegin(); it != hidden.constEnd(); ++it) {
        setToolVisible(it.key(), false);
    }
    return true;
}

}  // namespace util
