#pragma once

#include <QObject>
#include <QString>

namespace registries {

// How a registry window that closes asks its list window, when it is open, to read its rows again
// (the list starts its own one-shot reload). Lists are named by their objectName ("Form14").
class ListReloadRequests : public QObject {
    Q_OBJECT
public:
    static ListReloadRequests& instance();
    void request(const QString& list) { Q_EMIT reloadRequested(list); }

Q_SIGNALS:
    void reloadRequested(const QString& list);

private:
    ListReloadRequests() = default;
};

}  // namespace registries
