/*
 * Builds the base stream's PutC on the derived class's Write.
 */
#include "screen/cxfile.h"

namespace tw {

CxFile::~CxFile() = default;

bool CxFile::PutC(uint8_t byte) { return Write(&byte, 1, 1) == 1; }

}  // namespace tw
