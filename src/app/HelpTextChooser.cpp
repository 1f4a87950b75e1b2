#include "app/HelpTextChooser.h"

namespace app {

namespace {

// The stem of tab `tab` among stems numbered from 1, or nothing for a tab beyond the last.
QString numbered(const QString& prefix, int tab, int tabsWithText) {
    if (tab < 0 || tab >= tabsWithText) {
        return {};
    }
    return prefix + QString::number(tab + 1);
}

}  // namespace

QString HelpTextChooser::refreshStem(const OpenHelpWindows& open) {
    if (open.workerTab) {
        return numbered(QStringLiteral("LAVORATORI"), *open.workerTab, 4);
    }
    if (open.company) {
        return QStringLiteral("AZIENDA");
    }
    if (open.clientTab) {
        return numbered(QStringLiteral("COMMITTENTI"), *open.clientTab, 2);
    }
    if (open.subcontractor) {
        return QStringLiteral("AUTONOMI");
    }
    if (open.equipment) {
        return QStringLiteral("OPEREPMACCHINE");
    }
    if (open.substance) {
        return QStringLiteral("SOSTANZE");
    }
    if (open.posTab) {
        return numbered(QStringLiteral("STEP"), *open.posTab, 10);
    }
    return {};
}

}  // namespace app
