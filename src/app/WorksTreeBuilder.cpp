/*
 * Turns a flat list of works into a tree for the side bar: years holding companies holding works.
 * A work code's third and fourth characters give its year and its first two its company. The works
 * are sorted by year and walked once, and a new year or company node opens whenever one differs
 * from the previous work's. The database overload only gathers the works and a company-name lookup
 * and passes them to the list overload.
 */
#include "app/WorksTreeBuilder.h"

#include <QMap>
#include <algorithm>

#include "store/PosRecord.h"
#include "store/WorkList.h"

namespace app {

namespace {

const QColor kYearColour(255, 128, 0);
const QColor kCompanyColour(114, 99, 168);

int yearNumber(const QString& code) {
    // Characters that are not digits give 0, since QString::toInt returns 0 when it fails.
    return code.mid(2, 2).toInt();
}

WorksTreeBuilder::Node makeNode(WorksTreeBuilder::Level level, const QString& key, const QString& text,
                                const QString& image, const QColor& colour = QColor(),
                                const QString& code = QString()) {
    WorksTreeBuilder::Node node;
    node.level = level;
    node.key = key;
    node.text = text;
    node.image = image;
    node.colour = colour;
    // Only year and company nodes are given a colour, so only they are bold.
    node.bold = colour.isValid();
    node.code = code;
    return node;
}

}  // namespace

QString WorksTreeBuilder::yearLabel(const QString& twoDigits) {
    // Years above 70 read as 19xx: "71" gives "Anno 1971", while "70" gives "Anno 2070".
    return (twoDigits.toInt() > 70 ? QStringLiteral("Anno 19") : QStringLiteral("Anno 20")) + twoDigits;
}

QString WorksTreeBuilder::workLabel(const Work& work) {
    // A single-space description counts as none: "AB0501" with " " shows "AB0501", and with
    // "Scuola" it shows "AB0501 - Scuola".
    if (work.description.isEmpty() || work.description == QStringLiteral(" ")) {
        return work.code;
    }
    return work.code + QStringLiteral(" - ") + work.description;
}

WorksTreeBuilder::Node WorksTreeBuilder::build(const QList<Work>& works,
                                               const std::function<QString(const QString&)>& companyName) {
    if (works.isEmpty()) {
        return {};
    }
    // Years in the order of their two-digit number; works in code order within a year.
    QList<Work> ordered = works;
    // The sort compares only the two-digit number, so "05" comes before "99". Because it is
    // stable, works of one year keep the order the list gave them.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Work& a, const Work& b) { return yearNumber(a.code) < yearNumber(b.code); });

    Node root = makeNode(Level::Root, QStringLiteral("Principale"), QStringLiteral("Anni"), QStringLiteral("cale"));
    int years = 0;
    int companies = 0;
    int workCount = 0;
    QMap<QString, QString> names;
    // Asks for each company code once and caches the answer; an empty name falls back to the code
    // itself.
    auto nameOf = [&](const QString& code) {
        auto found = names.constFind(code);
        if (found == names.constEnd()) {
            QString name = companyName(code);
            found = names.insert(code, name.isEmpty() ? code : name);
        }
        return found.value();
    };
    for (const Work& work : ordered) {
        const QString year = work.code.mid(2, 2);
        const QString company = work.code.left(2);
        // Because of the sort, works of one year are adjacent, so comparing with the last year
        // node gives each year a single node.
        if (root.children.isEmpty() || root.children.last().text != yearLabel(year)) {
            // The counters run over the whole tree, which keeps keys unique: the first year,
            // company and work get "Anni1", "Aziende1" and "Lavori1", and the next company is
            // "Aziende2" even when it is under another year.
            root.children.append(makeNode(Level::Year, QStringLiteral("Anni%1").arg(++years), yearLabel(year),
                                          QStringLiteral("fold4"), kYearColour));
        }
        Node& yearNode = root.children.last();
        if (yearNode.children.isEmpty() || yearNode.children.last().code != company) {
            yearNode.children.append(makeNode(Level::Company, QStringLiteral("Aziende%1").arg(++companies),
                                              nameOf(company), QStringLiteral("factory"), kCompanyColour, company));
        }
        yearNode.children.last().children.append(makeNode(Level::Work, QStringLiteral("Lavori%1").arg(++workCount),
                                                          workLabel(work), QStringLiteral("A"), QColor(), work.code));
    }
    // The most recent year in display order is open with all its companies.
    root.expanded = true;
    // The list was not empty, so at least one year node exists here.
    Node& lastYear = root.children.last();
    lastYear.expanded = true;
    for (Node& company : lastYear.children) {
        company.expanded = true;
    }
    return root;
}

WorksTreeBuilder::Node WorksTreeBuilder::build(store::Database& db) {
    QList<Work> works;
    for (const store::WorkList::Entry& work : store::WorkList::all(db)) {
        works.append({work.code, work.description});
    }
    return build(works, [&db](const QString& code) {
        const auto firm = store::PosRecord::firmWithPrefix(db, code);
        return firm ? firm->name : QString();
    });
}

}  // namespace app
