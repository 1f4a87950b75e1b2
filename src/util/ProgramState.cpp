/*
 * Returns one ProgramState per process, created on the first call and shared by every caller.
 */
#include "util/ProgramState.h"

namespace util {

ProgramState& ProgramState::instance() {
    static ProgramState state;
    return state;
}

}  // namespace util
