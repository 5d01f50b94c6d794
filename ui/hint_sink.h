// Where the control loop shows its hints: the hint view. It gets each
// reading as it is made (its state string at once, its pictures whenever the
// view paints; the reading lives as long as the screen reader) and the
// action list to mark, with the aim point a shot goes to.
#pragma once

#include "base/geometry.h"
#include "screen/actions.h"
#include "screen/reading.h"

namespace tw {

class HintSink {
public:
    virtual ~HintSink() = default;
    virtual void ShowReading(const Reading& reading) = 0;
    virtual void ShowActions(const ActionList& actions, Point aim) = 0;
};

}  // namespace tw
