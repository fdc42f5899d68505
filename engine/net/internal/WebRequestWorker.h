#pragma once
// One background thread that runs every pending web request through a curl multi handle.
#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/internal/CurlLibrary.h"
#include "engine/net/internal/WebTransfer.h"

namespace engine::internal {

class WebRequestWorker {
public:
    // The process's libcurl, loaded and set up once whichever thread asks first. Throws
    // std::runtime_error with the reason when it cannot be.
    static const CurlLibrary& Curl();

    // The worker shared by the requests that are running. It is made on first use and ends with
    // the last request that holds it, so no thread of ours is left running at process exit.
    // Throws std::runtime_error or std::system_error when curl or the thread cannot be started.
    static std::shared_ptr<WebRequestWorker> Acquire();

    WebRequestWorker();
    // Joins the thread; transfers still running end as aborted. Never called on the worker
    // thread, since only requests hold the worker.
    ~WebRequestWorker();
    WebRequestWorker(const WebRequestWorker&) = delete;
    WebRequestWorker& operator=(const WebRequestWorker&) = delete;

    // Both return at once; the worker picks the command up on its next wake-up.
    void Start(std::shared_ptr<WebTransfer> transfer);
    void Cancel(std::shared_ptr<WebTransfer> transfer);

private:
    struct Command {
        bool start = true;  // false: cancel
        std::shared_ptr<WebTransfer> transfer;
    };
    struct Active;

    void Post(Command command);
    void Run();

    CURLM* _multi = nullptr;  // used by the worker thread only, and by Post to wake it
    std::mutex _mutex;
    std::vector<Command> _commands;  // guarded by _mutex
    bool _stopping = false;          // guarded by _mutex
    std::thread _thread;
};

}  // namespace engine::internal
