/*
 * Maps a deadline state to a row background; any state but Expired or Expiring gets a default
 * QColor, which is invalid.
 */
#include "util/widgets/DeadlineColours.h"

namespace util {

QColor deadlineBackground(store::DeadlineState state) {
    switch (state) {
        case store::DeadlineState::Expired:
            return {255, 190, 190};
        case store::DeadlineState::Expiring:
            return {255, 220, 150};
        default:
            return {};
    }
}

}  // namespace util
