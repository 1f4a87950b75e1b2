/*
 * Names the client and firm windows and keeps one shared instance, built on first call, that every
 * window signals through.
 */
#include "registries/ListReloadRequests.h"

namespace registries {

const QString ListReloadRequests::kClients = QStringLiteral("Form4");
const QString ListReloadRequests::kFirm = QStringLiteral("Form2");

ListReloadRequests& ListReloadRequests::instance() {
    static ListReloadRequests requests;
    return requests;
}

}  // namespace registries
