#pragma once

#include <QIcon>
#include <QString>

class QAction;
class QObject;

namespace util {

// The icons of the program's tools, from one table (data/icons/tools.csv, bundled as ":/icons"):
// a tool's key, or "band/key" where a band's tool of that key means something else, names an
// SVG picture of the program's icon set; "band/*" names the picture of the band's other tools.
// Windows do not pick icons themselves: the band builder
// and the few places that make tools of their own call decorate().
class ToolIcons {
public:
    // The icon for the tool `key` of band `band` ("band/key" first, then "key", then "band/*");
    // a null icon when the table names none.
    static QIcon forTool(const QString& band, const QString& key);
    // The icon file of the table's entry (":/icons/tools/NAME.svg"); empty when there is none.
    static QString fileFor(const QString& band, const QString& key);

    // Gives the action the icon of its objectName (within the band), unless it has one already.
    static void decorate(QAction* action, const QString& band = {});
    // The same for every action and button under root, each within the band of the menu or
    // tool bar that holds it.
    static void decorate(QObject* root);

    // The program's own icon (window, task bar, about box, desktop entry).
    static QIcon programIcon();
};

}  // namespace util
