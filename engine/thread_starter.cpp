#include "engine/thread_starter.h"

#include <exception>
#include <thread>
#include <utility>

namespace tw {
namespace {

ThreadStarter& InstalledStarter() {
    static ThreadStarter starter;
    return starter;
}

}  // namespace

bool StartDetachedThread(WorkerBody body) {
    try {
        std::thread worker(std::move(body));
        worker.detach();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool StartWorker(WorkerBody body) {
    const ThreadStarter& starter = InstalledStarter();
    if (!starter) return StartDetachedThread(std::move(body));
    return starter(std::move(body));
}

ThreadStarter SetThreadStarter(ThreadStarter starter) {
    ThreadStarter previous = std::move(InstalledStarter());
    InstalledStarter() = std::move(starter);
    return previous;
}

}  // namespace tw
