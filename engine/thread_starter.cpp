/*
 * Runs the body on a detached thread, turning a std::exception from the start into false.
 */
#include "engine/thread_starter.h"

#include <exception>
#include <thread>
#include <utility>

namespace tw {

bool StartDetachedThread(WorkerBody body) {
    try {
        std::thread worker(std::move(body));
        worker.detach();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace tw
