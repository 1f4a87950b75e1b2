#pragma once

#include <QObject>
#include <QString>

namespace registries {

// How a registry window that closes asks its list window, when it is open, to read its rows again
// (the list starts its own one-shot reload). Lists are named by their objectName ("Form14").
// Also how a registry window that wrote or deleted a record tells the windows that offer its
// records in a list of their own (the POS window's firm and clients), named by the registry
// window's objectName.
class ListReloadRequests : public QObject {
    Q_OBJECT
public:
    // The client window's and the firm window's objectNames.
    static const QString kClients;
    static const QString kFirm;

    static ListReloadRequests& instance();
    void request(const QString& list) { Q_EMIT reloadRequested(list); }
    void tellChanged(const QString& registry) { Q_EMIT recordsChanged(registry); }

Q_SIGNALS:
    void reloadRequested(const QString& list);
    void recordsChanged(const QString& registry);

private:
    ListReloadRequests() = default;
};

}  // namespace registries
