#pragma once

#include <QColor>

#include "store/DeadlineState.h"

namespace util {

// The background of a dated obligation wherever the program lists one: red when it is past, amber
// when it is due soon; an invalid colour (the list's own) otherwise.
QColor deadlineBackground(store::DeadlineState state);

}  // namespace util
