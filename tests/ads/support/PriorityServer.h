#pragma once
// A loopback ad-configuration server for tests: answers "ads/ads.php" with a chosen status and
// body, and can hold its answer until the test releases it (a slow download).
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace ads::testing {

class PriorityServer {
public:
    PriorityServer() {
        _server.set_keep_alive_timeout(1);
        _server.Get("/ads/ads.php", [this](const httplib::Request& req, httplib::Response& res) {
            std::unique_lock lock(_mutex);
            _lastQuery = "id=" + req.get_param_value("id") + "&store=" + req.get_param_value("store");
            ++_requests;
            _changed.notify_all();
            if (_hold) _changed.wait_for(lock, std::chrono::seconds(10), [this] { return !_hold; });
            res.status = _status;
            res.set_content(_body, "application/json");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        for (int i = 0; i < 5000 && !_server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~PriorityServer() {
        Release();
        _server.stop();
        _thread.join();
    }
    PriorityServer(const PriorityServer&) = delete;
    PriorityServer& operator=(const PriorityServer&) = delete;

    // The base address, ending in "/", as the setting holds it.
    std::string BaseUri() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

    void Answer(int status, std::string body) {
        std::lock_guard lock(_mutex);
        _status = status;
        _body = std::move(body);
    }
    // Requests wait for Release before they are answered.
    void Hold() {
        std::lock_guard lock(_mutex);
        _hold = true;
    }
    void Release() {
        std::lock_guard lock(_mutex);
        _hold = false;
        _changed.notify_all();
    }
    // Waits (bounded) until `count` requests have arrived.
    bool WaitForRequests(int count) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, std::chrono::seconds(10), [&] { return _requests >= count; });
    }
    int Requests() const {
        std::lock_guard lock(_mutex);
        return _requests;
    }
    std::string LastQuery() const {
        std::lock_guard lock(_mutex);
        return _lastQuery;
    }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = -1;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    int _status = 200;
    std::string _body = R"({"ads_priority": []})";
    bool _hold = false;
    int _requests = 0;
    std::string _lastQuery;
};

}  // namespace ads::testing
