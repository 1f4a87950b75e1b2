#pragma once

#include <QIcon>
#include <QString>

namespace app {

// The works tree's image list, drawn rather than loaded: "cale" (the root, a calendar),
// "fold4" (a year, a folder), "factory" (a company) and "A" (a work, a document).
class TreeIcons {
public:
    static QIcon icon(const QString& key);
};

}  // namespace app
