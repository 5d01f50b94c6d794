// How the engine starts its worker. The default runs the body on a new
// detached thread; tests give the engine their own starter to make the start
// fail, run the body at once, or keep it for later.
#pragma once

#include <functional>

namespace tw {

using WorkerBody = std::function<void()>;

// Returns false when no thread could be started; the body has then not run
// and will not run.
using ThreadStarter = std::function<bool(WorkerBody)>;

// New detached thread with the default stack size. Never throws.
bool StartDetachedThread(WorkerBody body);

}  // namespace tw
