#include "engine/core/WorkerPool.h"

#include <utility>

namespace engine {

// One thread: a job runs at once, on the caller's.
void WorkerPool::Run(std::function<void()> job) { job(); }

int WorkerPool::WorkerCount() { return 0; }

bool WorkerPool::HasThreads() { return false; }

}  // namespace engine
