#include "util/widgets/ToolIcons.h"

#include <QAbstractButton>
#include <QAction>
#include <QFile>
#include <QHash>
#include <QMenu>
#include <QToolBar>

#include "util/CsvReader.h"

namespace util {

namespace {

const char* const kTable = ":/icons/tools.csv";

// key or "band/key" -> file; read once from the bundled table.
const QHash<QString, QString>& table() {
    static const QHash<QString, QString> entries = [] {
        QHash<QString, QString> read;
        QFile file(QString::fromLatin1(kTable));
        QList<CsvReader::Record> records;
        QString error;
        if (!file.open(QIODevice::ReadOnly) || !CsvReader::parse(file.readAll(), &records, &error)) {
            return read;
        }
        for (const CsvReader::Record& record : records) {
            if (record.line == 1 || record.size() < 2) {
                continue;  // the heading
            }
            read.insert(record.fields.at(0).trimmed(),
                        QStringLiteral(":/icons/tools/%1.svg").arg(record.fields.at(1).trimmed()));
        }
        return read;
    }();
    return entries;
}

// The band an action or button belongs to: the objectName of the menu or tool bar holding it.
QString bandOf(const QObject* object) {
    for (const QObject* parent = object->parent(); parent; parent = parent->parent()) {
        if (qobject_cast<const QMenu*>(parent) || qobject_cast<const QToolBar*>(parent)) {
            return parent->objectName();
        }
    }
    return {};
}

}  // namespace

QString ToolIcons::fileFor(const QString& band, const QString& key) {
    const QHash<QString, QString>& entries = table();
    if (!band.isEmpty() && !key.isEmpty()) {
        const auto own = entries.constFind(band + u'/' + key);
        if (own != entries.constEnd()) {
            return own.value();
        }
    }
    if (!key.isEmpty() && entries.contains(key)) {
        return entries.value(key);
    }
    // The picture of the band's every tool that the table does not name ("band/*").
    return band.isEmpty() ? QString() : entries.value(band + QStringLiteral("/*"));
}

QIcon ToolIcons::forTool(const QString& band, const QString& key) {
    const QString file = fileFor(band, key);
    return file.isEmpty() ? QIcon() : QIcon(file);
}

void ToolIcons::decorate(QAction* action, const QString& band) {
    if (!action || !action->icon().isNull()) {
        return;
    }
    QString key = action->objectName();
    if (key.isEmpty() && action->menu()) {
        key = action->menu()->objectName();  // a tool that only opens a band is known by the band
    }
    const QIcon icon = forTool(band.isEmpty() ? bandOf(action) : band, key);
    if (!icon.isNull()) {
        action->setIcon(icon);
    }
}

void ToolIcons::decorate(QObject* root) {
    if (!root) {
        return;
    }
    for (QAction* action : root->findChildren<QAction*>()) {
        decorate(action);
    }
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (button->icon().isNull() && !button->objectName().isEmpty()) {
            const QIcon icon = forTool(bandOf(button), button->objectName());
            if (!icon.isNull()) {
                button->setIcon(icon);
            }
        }
    }
}

QIcon ToolIcons::programIcon() {
    return QIcon(QStringLiteral(":/icons/vellaro.svg"));
}

}  // namespace util
