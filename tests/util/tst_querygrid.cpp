// The list grid's order and search: a click on a header sorts in Italian (accents with their
// letter, numbers by value, no case), a search keeps that order, and new rows are sorted as
// themselves, not by what the grid held before.
#include <QHeaderView>
#include <QSharedPointer>
#include <QTest>

#include "store/DbRow.h"
#include "util/widgets/QueryGrid.h"

using util::QueryGrid;

namespace {

QList<store::DbRow> rowsOf(const QStringList& names) {
    static const QSharedPointer<const QStringList> columns(new QStringList{QStringLiteral("nome")});
    QList<store::DbRow> rows;
    for (const QString& name : names) {
        rows.append(store::DbRow(columns, {name}));
    }
    return rows;
}

QStringList shown(const QueryGrid& grid) {
    QStringList texts;
    for (int row = 0; row < grid.rowCount(); ++row) {
        texts << grid.cellText(row, 0);
    }
    return texts;
}

}  // namespace

class QueryGridTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sortsInItalianAndKeepsTheOrderWhileSearching();
};

void QueryGridTest::sortsInItalianAndKeepsTheOrderWhileSearching() {
    QueryGrid grid({{QStringLiteral("Nome"), QStringLiteral("nome")}});
    grid.setSortable(true);
    grid.setRows(rowsOf({"Edil 10", "edil 9", "Àncora", "Zeta", "Bianchi", "Amato"}));
    // Until asked, the rows keep the order they came in.
    QCOMPARE(shown(grid), (QStringList{"Edil 10", "edil 9", "Àncora", "Zeta", "Bianchi", "Amato"}));

    grid.sortByColumn(0, Qt::AscendingOrder);
    QCOMPARE(shown(grid), (QStringList{"Amato", "Àncora", "Bianchi", "edil 9", "Edil 10", "Zeta"}));
    grid.setSearchText(QStringLiteral("edil"));
    QCOMPARE(shown(grid), (QStringList{"edil 9", "Edil 10"}));
    grid.setSearchText(QString());
    grid.sortByColumn(0, Qt::DescendingOrder);
    QCOMPARE(shown(grid).first(), QStringLiteral("Zeta"));

    // Other rows, the same column: sorted by their own texts.
    grid.setRows(rowsOf({"Rossi", "Neri", "Verdi"}));
    QCOMPARE(shown(grid), (QStringList{"Verdi", "Rossi", "Neri"}));
    grid.setSearchText(QStringLiteral("r"));
    QCOMPARE(shown(grid), (QStringList{"Verdi", "Rossi", "Neri"}));
    grid.setSearchText(QStringLiteral("ss"));
    QCOMPARE(shown(grid), QStringList{"Rossi"});
}

QTEST_MAIN(QueryGridTest)
#include "tst_querygrid.moc"
