/*
 * Gives callers one shared records object, created on first use and never deleted.
 */
#include "engine/engine_state.h"

namespace tw {

EngineRecords& EngineState() {
    static EngineRecords* const records = new EngineRecords;
    return *records;
}

}  // namespace tw
