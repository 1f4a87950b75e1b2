#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

namespace store {
class Database;
}

namespace app {

// The works of the work database grouped by year and by company, as the side bar's tree shows
// them. Building is separate from the window so that the rules can be checked on their own.
class WorksTreeBuilder {
public:
    enum class Level { Root, Year, Company, Work };

    struct Node {
        Level level = Level::Root;
        QString key;
        QString text;
        QString image;  // "cale", "fold4", "factory", "A"
        QColor colour;  // invalid: the default
        bool bold = false;
        bool expanded = false;
        QList<Node> children;
        QString code;  // company: its two-character code; work: its work code
    };

    struct Work {
        QString code;
        QString description;
    };

    // The root node, or std::nullopt-like empty node (empty key) when there is no work.
    static Node build(const QList<Work>& works, const std::function<QString(const QString&)>& companyName);
    // Reads the works and company names from the database and builds the tree.
    static Node build(store::Database& db);

    static QString yearLabel(const QString& twoDigits);
    static QString workLabel(const Work& work);
};

}  // namespace app
