#include "registries/ListReloadRequests.h"

namespace registries {

const QString ListReloadRequests::kClients = QStringLiteral("Form4");

ListReloadRequests& ListReloadRequests::instance() {
    static ListReloadRequests requests;
    return requests;
}

}  // namespace registries
