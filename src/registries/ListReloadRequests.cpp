#include "registries/ListReloadRequests.h"

namespace registries {

ListReloadRequests& ListReloadRequests::instance() {
    static ListReloadRequests requests;
    return requests;
}

}  // namespace registries
