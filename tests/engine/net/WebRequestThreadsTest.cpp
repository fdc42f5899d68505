// Web requests against a real HTTP server on 127.0.0.1, polled from the test thread as a game's
// routine would poll them once a frame.
#include "engine/net/WebRequest.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using engine::WebRequest;
using engine::WebRequestResult;
using namespace std::chrono_literals;

namespace {

// A bounded wait, not a timed assertion: generous so that a slow sanitizer build still passes.
constexpr int MAX_WAIT_MS = 10000;

// Sleeps a millisecond between polls, so the limit is at least ten seconds and longer where sleeps
// overrun. The last IsDone is returned, so false means the request is still running.
bool WaitUntilDone(const WebRequest& request) {
    for (int i = 0; i < MAX_WAIT_MS && !request.IsDone(); ++i) std::this_thread::sleep_for(1ms);
    return request.IsDone();
}

std::string Pattern(std::size_t size) {
    std::string bytes(size, '\0');
    // Gives the values 0 to 250, so the body holds zero bytes and bytes above 127 as binary data
    // does. For i = 9 it is 279 % 251 = 28. The i / 4096 term adds one per 4 KB block, so blocks
    // match just when they lie a multiple of 251 blocks apart, and a lost or swapped block shows
    // up.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + i / 4096) % 251);
    return bytes;
}

// 8 MB is 8388608 bytes; the 123 on top make the last piece an uneven one.
const std::string BIG_BODY = Pattern((std::size_t{8} << 20) + 123);

// Debian's httplib is a compiled library that ThreadSanitizer does not instrument, so TSan cannot
// see the guard of a function-local static in it (the set of method names of its request
// parser) and reports the first two server threads that read it. Running one request through
// the parser on the starting thread, before any server thread exists, orders them for TSan.
class PrimedServer : public httplib::Server {
public:
    // Runs one request through the server's own handling, with a memory buffer in place of a
    // socket. The /prime route must be registered by then and no server thread may be running yet.
    void PrimeStatics() {
        httplib::detail::BufferStream stream;
        // The Accept-Encoding header also takes the run through the choice of a compression for
        // the text answer.
        const std::string request = "GET /prime HTTP/1.1\r\nHost: 127.0.0.1\r\nAccept-Encoding: gzip, br\r\n\r\n";
        stream.write(request.data(), request.size());
        bool closed = false;
        process_request(stream, true, closed, [](httplib::Request&) {});
    }
};

// An HTTP server on a free loopback port, ready when the constructor returns. Handlers run on
// httplib's threads while the test thread asks questions, so the hit counter is atomic, the last
// request's headers are guarded by _recordMutex and the state of /hold by _holdMutex.
class LoopbackServer {
public:
    LoopbackServer() {
        // An idle kept-alive connection occupies a server thread for about a second at most, which
        // keeps the wait in the destructor short.
        _server.set_keep_alive_timeout(1);
        _server.Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            // Recorded before the answer is sent, so a client that has the response can rely on
            // Hits and LastHeader including its request.
            Record(req);
            // A wrong agent turns into status 400, so the test of sent headers fails on the result
            // and not just on the text.
            if (req.get_header_value("User-Agent") != "PavletteTest/1.0") {
                res.status = 400;
                res.set_content("wrong agent", "text/plain");
                return;
            }
            res.set_content("hello", "text/plain");
        });
        _server.Get("/agent", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            // Sends back the agent that arrived. The octet-stream type keeps httplib from
            // compressing the body, as it does for text.
            res.set_content(req.get_header_value("User-Agent"), "application/octet-stream");
        });
        _server.Get("/plain", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content("plain", "application/octet-stream");
        });
        _server.Get(R"(/echo/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content("echo " + std::string(req.matches[1]), "application/octet-stream");
        });
        _server.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.status = std::stoi(req.matches[1]);
            // A 204 response has no body by the rules of HTTP.
            if (res.status != 204) res.set_content("status " + std::string(req.matches[1]), "application/octet-stream");
        });
        _server.Get("/hold", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            std::unique_lock lock(_holdMutex);
            // Counts arrivals and wakes WaitForHeld. Other held handlers wake too, find _released
            // still false and go back to waiting.
            ++_held;
            _holdChanged.notify_all();
            // Waiting gives up the mutex, so several requests can be held at once. The five second
            // bound frees the server thread even if no one calls Release.
            _holdChanged.wait_for(lock, 5s, [this] { return _released; });
            res.set_content("late", "application/octet-stream");
        });
        _server.Get("/big", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content(BIG_BODY, "application/octet-stream");
        });
        _server.Get("/lorem", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_content(Lorem(), "text/plain");
        });
        _server.Get("/bad-gzip", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            // Announces gzip for a body that is plain text, so the client's decoder has to fail.
            res.set_header("Content-Encoding", "gzip");
            res.set_content("this is not gzip at all", "application/octet-stream");
        });
        _server.Get(R"(/sized/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            // The whole body is known here, so the response has a Content-Length and the client
            // can see the size before the data.
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "application/octet-stream");
        });
        // No Content-Length: the limit can only be enforced while the body arrives.
        _server.Get(R"(/chunked/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            std::size_t total = std::stoul(req.matches[1]);
            res.set_chunked_content_provider("application/octet-stream",
                                             [total](std::size_t offset, httplib::DataSink& sink) {
                                                 // Sends at most 700 bytes per call: a total of 1000
                                                 // goes out as 700 and 300, and 5000 as seven full
                                                 // chunks and one of 100.
                                                 std::string chunk(std::min<std::size_t>(700, total - offset), 'y');
                                                 // The write fails when the client has hung up, as it
                                                 // may once its limit is passed; returning false ends
                                                 // the response.
                                                 if (!sink.write(chunk.data(), chunk.size())) return false;
                                                 // With no length announced, done is what tells the
                                                 // client that the body is complete.
                                                 if (offset + chunk.size() >= total) sink.done();
                                                 return true;
                                             });
        });
        _server.Get("/redirect", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_redirect("/plain");
        });
        _server.Get("/redirect-missing", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            res.set_redirect("/status/404");
        });
        _server.Get("/loop", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            // Redirects to itself, so just the client's own redirect limit ends it.
            res.set_redirect("/loop");
        });
        _server.Get("/to-file", [this](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            // Points away from HTTP to a local file; the client must refuse to follow it.
            res.set_redirect("file:///etc/hostname");
        });

        // Does not call Record, so the priming request leaves the hit counter at zero for the
        // tests that compare exact counts.
        _server.Get("/prime", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("primed", "text/plain");
        });
        // Has to stay after the routes and before the thread is started, or the order it
        // establishes is lost.
        _server.PrimeStatics();
        // Binding on this thread means the port is known before Url can be called; only the
        // accepting of connections moves to the other thread.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        // Gives up after the limit without an error of its own; the fixture asks Running to find
        // out.
        for (int i = 0; i < MAX_WAIT_MS && !_server.is_running(); ++i) std::this_thread::sleep_for(1ms);
    }

    // Release comes first so that handlers still in /hold return at once instead of after up to
    // five seconds. Stop then makes the listening call return, and the join must follow, since
    // destroying a joinable std::thread ends the process.
    ~LoopbackServer() {
        Release();
        _server.stop();
        _thread.join();
    }

    // The port is not positive if binding failed, so this covers both a failed bind and a server
    // that did not start in time.
    bool Running() const { return _port > 0 && _server.is_running(); }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

    // Lets every request held in /hold answer.
    void Release() {
        std::lock_guard lock(_holdMutex);
        _released = true;
        _holdChanged.notify_all();
    }

    // Waits until `count` requests are held in /hold, so a test knows the request is in flight.
    bool WaitForHeld(int count) {
        std::unique_lock lock(_holdMutex);
        // Counts arrivals since the server was made, not requests waiting now: a test that has
        // held one request and sends two more waits for 3. False means the limit ran out.
        return _holdChanged.wait_for(lock, std::chrono::milliseconds(MAX_WAIT_MS), [&] { return _held >= count; });
    }

    int Hits() const { return _hits.load(); }

    // Describes the most recent request to a recording route. A header that was not sent gives an
    // empty text, the same as one sent empty.
    std::string LastHeader(const std::string& name) const {
        std::lock_guard lock(_recordMutex);
        return _lastRequest.get_header_value(name);
    }

    // Shared by the handler and the test so that both compare the same text. Its repeated sentence
    // compresses well, and the static is initialised once even if two threads ask together.
    static const std::string& Lorem() {
        static const std::string text = [] {
            std::string t;
            for (int i = 0; i < 1000; ++i) t += "The quick brown fox jumps over the lazy dog, line " + std::to_string(i) + "\n";
            return t;
        }();
        return text;
    }

private:
    void Record(const httplib::Request& req) {
        ++_hits;
        std::lock_guard lock(_recordMutex);
        // Copies the headers alone, under the lock that LastHeader takes, because the request
        // object belongs to the handler.
        _lastRequest.headers = req.headers;
    }

    PrimedServer _server;
    std::thread _thread;
    int _port = -1;
    std::atomic<int> _hits{0};
    mutable std::mutex _recordMutex;
    httplib::Request _lastRequest;  // its headers only
    std::mutex _holdMutex;
    std::condition_variable _holdChanged;
    // Guarded by _holdMutex, like _released, and never counted down.
    int _held = 0;
    bool _released = false;
};

class WebRequestTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // server that is not up.
    void SetUp() override { ASSERT_TRUE(_server.Running()); }

    // Sends and waits; the request is returned for the checks.
    std::shared_ptr<WebRequest> Fetch(const std::string& url, double timeout = 5.0,
                                      std::map<std::string, std::string> headers = {}) {
        auto request = WebRequest::Get(url, timeout, std::move(headers));
        request->Send();
        // EXPECT rather than ASSERT, because ASSERT returns without a value and so cannot be used
        // in a function that returns one. A request that timed out here is still handed back.
        EXPECT_TRUE(WaitUntilDone(*request)) << url;
        return request;
    }

    LoopbackServer _server;
};

TEST_F(WebRequestTest, SuccessCarriesBodyAndStatusAndSendsTheHeaders) {
    auto request = WebRequest::Get(_server.Url("/hello"), 5.0, {{"User-Agent", "PavletteTest/1.0"}, {"X-Player", "7"}});
    // Get builds the request without sending it; before Send it already reports InProgress with no
    // progress.
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::InProgress);
    EXPECT_EQ(request->Progress(), 0.0);
    request->Send();
    ASSERT_TRUE(WaitUntilDone(*request));

    EXPECT_EQ(request->Result(), WebRequestResult::Success) << request->Error();
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Text(), "hello");
    EXPECT_EQ(request->Bytes().size(), 5u);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Progress(), 1.0);
    EXPECT_EQ(_server.LastHeader("X-Player"), "7");
}

TEST_F(WebRequestTest, UserAgentIsTheCallersTheApplicationsOrTheEngines) {
    auto engines = Fetch(_server.Url("/agent"));
    EXPECT_EQ(engines->Result(), WebRequestResult::Success) << engines->Error();
    // With neither a header nor an application agent set, the request names libcurl and its
    // version.
    EXPECT_TRUE(engines->Text().starts_with("libcurl/")) << engines->Text();

    // The agent is shared by the whole process, so it is cleared on every way out of the test,
    // including the early return of a failed ASSERT.
    struct Restore {
        ~Restore() { WebRequest::SetUserAgent(""); }
    } restore;
    ASSERT_TRUE(WebRequest::SetUserAgent("DressUp/2.5"));
    // A request created before the change keeps the agent it was created with.
    auto earlier = WebRequest::Get(_server.Url("/agent"), 5.0);
    ASSERT_TRUE(WebRequest::SetUserAgent("DressUp/2.6"));
    EXPECT_EQ(Fetch(_server.Url("/agent"))->Text(), "DressUp/2.6");
    earlier->Send();
    ASSERT_TRUE(WaitUntilDone(*earlier));
    EXPECT_EQ(earlier->Text(), "DressUp/2.5");
    EXPECT_EQ(Fetch(_server.Url("/agent"), 5.0, {{"User-Agent", "Custom/2"}})->Text(), "Custom/2");

    // An agent that would add a header line of its own is refused and the last one stays.
    for (const std::string& bad : std::vector<std::string>{"DressUp\r\nX-Injected: 1", "DressUp\n", std::string("Dress\0Up", 8)}) {
        // The third agent is built with an explicit length of 8, since a plain literal would stop
        // at the zero byte and look like a valid "Dress".
        EXPECT_FALSE(WebRequest::SetUserAgent(bad));
        EXPECT_EQ(WebRequest::UserAgent(), "DressUp/2.6");
    }
    EXPECT_EQ(Fetch(_server.Url("/agent"))->Text(), "DressUp/2.6");
    EXPECT_EQ(_server.LastHeader("X-Injected"), "");

    // An empty agent is accepted and brings back the default.
    ASSERT_TRUE(WebRequest::SetUserAgent(""));
    EXPECT_TRUE(Fetch(_server.Url("/agent"))->Text().starts_with("libcurl/"));
}

TEST_F(WebRequestTest, StatusDecidesBetweenSuccessAndProtocolError) {
    struct Case {
        int status;
        WebRequestResult result;
        std::string error;
        std::string body;
    };
    const Case cases[] = {
        {404, WebRequestResult::ProtocolError, "HTTP/1.1 404 Not Found", "status 404"},
        {500, WebRequestResult::ProtocolError, "HTTP/1.1 500 Internal Server Error", "status 500"},
        {503, WebRequestResult::ProtocolError, "HTTP/1.1 503 Service Unavailable", "status 503"},
        // A redirect status without a Location header is not followed and is no success.
        {302, WebRequestResult::ProtocolError, "HTTP/1.1 302 Found", "status 302"},
        {204, WebRequestResult::Success, "", ""},
        {201, WebRequestResult::Success, "", "status 201"},
    };
    // A protocol error still carries the status code and the body the server sent; the error text
    // is the status line. For the successes the error stays empty.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        auto request = Fetch(_server.Url("/status/" + std::to_string(c.status)));
        EXPECT_EQ(request->Result(), c.result);
        EXPECT_EQ(request->ResponseCode(), c.status);
        EXPECT_EQ(request->Error(), c.error);
        EXPECT_EQ(request->Text(), c.body);
    }
}

TEST_F(WebRequestTest, ClosedPortIsConnectionError) {
    // Bound but not listening: the port stays ours, and connecting to it is refused.
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // The zeroed address has port 0, so the system picks a free port, which getsockname then reads
    // back.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);

    auto request = Fetch("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/plain");
    ::close(fd);
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    // No response arrived, so there is no status to report.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_FALSE(request->Error().empty());
    EXPECT_EQ(request->Text(), "");
}

TEST_F(WebRequestTest, SlowServerEndsInRequestTimeout) {
    // The server holds the answer far longer than the half second allowed. The timeout counts as a
    // connection error and is told apart by its text.
    auto request = Fetch(_server.Url("/hold"), 0.5);
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request timeout");
    EXPECT_EQ(request->Text(), "");
}

TEST_F(WebRequestTest, LargeBodyArrivesWhole) {
    // Thirty seconds instead of five, so that a slow build has time to move 8 MB.
    auto request = Fetch(_server.Url("/big"), 30.0);
    ASSERT_EQ(request->Result(), WebRequestResult::Success) << request->Error();
    ASSERT_EQ(request->Bytes().size(), BIG_BODY.size());
    EXPECT_TRUE(request->Text() == BIG_BODY);  // not EXPECT_EQ: a failure would print 8 MB
    EXPECT_EQ(request->Progress(), 1.0);
}

TEST_F(WebRequestTest, CompressedBodyIsDecoded) {
    auto request = Fetch(_server.Url("/lorem"));
    ASSERT_EQ(request->Result(), WebRequestResult::Success) << request->Error();
    // The server compresses text for a client that accepts an encoding.
    EXPECT_FALSE(_server.LastHeader("Accept-Encoding").empty());
    // Text returns the decoded body, so it must equal the original and not the compressed bytes.
    EXPECT_TRUE(request->Text() == LoopbackServer::Lorem());
}

TEST_F(WebRequestTest, UndecodableBodyIsDataProcessingError) {
    auto request = Fetch(_server.Url("/bad-gzip"));
    // The response itself arrived, so this is neither a connection nor a protocol error, and no
    // part of the body is kept.
    EXPECT_EQ(request->Result(), WebRequestResult::DataProcessingError);
    EXPECT_FALSE(request->Error().empty());
    EXPECT_EQ(request->Text(), "");
}

TEST_F(WebRequestTest, BodyOverTheLimitIsDataProcessingError) {
    struct Case {
        std::string path;
        WebRequestResult result;
    };
    // The limit is inclusive: 1000 bytes pass and 1001 do not. Of the chunked 5000, the second 700
    // byte chunk brings the total to 1400 and passes the limit before the end is known.
    const Case cases[] = {
        {"/sized/1000", WebRequestResult::Success},
        {"/sized/1001", WebRequestResult::DataProcessingError},
        {"/chunked/1000", WebRequestResult::Success},
        {"/chunked/5000", WebRequestResult::DataProcessingError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = WebRequest::Get(_server.Url(c.path), 5.0);
        // Set before Send, so that the limit is in place before any data arrives.
        request->SetMaxBodyBytes(1000);
        request->Send();
        ASSERT_TRUE(WaitUntilDone(*request));
        EXPECT_EQ(request->Result(), c.result) << request->Error();
        if (c.result == WebRequestResult::Success) {
            EXPECT_EQ(request->Text().size(), 1000u);
        } else {
            EXPECT_EQ(request->Error(), "Response body is larger than the limit of 1000 bytes");
            EXPECT_EQ(request->Text(), "");
        }
    }
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsUrlsAreSent) {
    struct Case {
        std::string url;
        std::string errorPart;
    };
    // Cuts the first 16 characters, the scheme and host, from the base URL; what is left is the
    // colon and the port number.
    const std::string port = _server.Url("").substr(std::string("http://127.0.0.1").size());
    // The ftp and gopher URLs use the port of the running server, so a refusal cannot be mistaken
    // for a port where nothing listens.
    const Case cases[] = {
        {"file:///etc/hostname", "Unsupported URL scheme 'file': only http and https are allowed"},
        {"FILE:///etc/hostname", "Unsupported URL scheme 'file'"},
        {"ftp://127.0.0.1" + port + "/plain", "Unsupported URL scheme 'ftp'"},
        {"gopher://127.0.0.1" + port + "/plain", "Unsupported URL scheme 'gopher'"},
        {"market://details?id=com.example", "Unsupported URL scheme 'market'"},
        {"", "Malformed URL"},
        {"127.0.0.1" + port + "/plain", "Malformed URL"},
        {"http://", "Malformed URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        auto request = WebRequest::Get(c.url, 5.0);
        request->Send();
        // Refused on the spot, before any thread is involved.
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
        EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
    }
    // Confirms on the server's side that no HTTP request was made for the refused URLs.
    EXPECT_EQ(_server.Hits(), 0);

    // Scheme names are compared without regard to case: "FILE" is refused above, and "HTTP" works
    // here.
    auto upper = Fetch("HTTP://127.0.0.1" + port + "/plain");
    EXPECT_EQ(upper->Result(), WebRequestResult::Success) << upper->Error();
}

TEST_F(WebRequestTest, HeadersThatWouldBreakTheRequestAreRefused) {
    // Line breaks in a value or a name would start a header line of their own; a space or nothing
    // at all is not a valid name. The zero byte needs the explicit length of 3 to be part of the
    // text.
    const std::map<std::string, std::string> cases[] = {
        {{"X-Score", "1\r\nX-Injected: yes"}},
        {{"X-Score", "1\nX-Injected: yes"}},
        {{"X-Score: 1\r\nX-Injected", "yes"}},
        {{"Bad Name", "1"}},
        {{"", "1"}},
        {{"X-Score", std::string("1\0X", 3)}},
    };
    for (const auto& headers : cases) {
        auto request = WebRequest::Get(_server.Url("/plain"), 5.0, headers);
        request->Send();
        ASSERT_TRUE(request->IsDone());
        EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
        EXPECT_TRUE(request->Error().starts_with("Invalid request header")) << request->Error();
    }
    EXPECT_EQ(_server.Hits(), 0);

    // An empty value, unlike an empty name, is allowed.
    auto emptyValue = Fetch(_server.Url("/plain"), 5.0, {{"X-Empty", ""}});
    EXPECT_EQ(emptyValue->Result(), WebRequestResult::Success) << emptyValue->Error();
}

TEST_F(WebRequestTest, RedirectsAreFollowedWithinLimitsAndOnlyToHttp) {
    struct Case {
        std::string path;
        WebRequestResult result;
        long code;
        std::string text;
        std::string errorPart;
    };
    // The code is that of the last response received, so a loop and a refused file target both
    // report 302. The loop ends as a protocol error, the refused target as a connection error.
    const Case cases[] = {
        {"/redirect", WebRequestResult::Success, 200, "plain", ""},
        // The error names the last response, not the redirect before it.
        {"/redirect-missing", WebRequestResult::ProtocolError, 404, "status 404", "HTTP/1.1 404 Not Found"},
        {"/loop", WebRequestResult::ProtocolError, 302, "", "redirects"},
        {"/to-file", WebRequestResult::ConnectionError, 302, "", "file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        auto request = Fetch(_server.Url(c.path));
        EXPECT_EQ(request->Result(), c.result) << request->Error();
        EXPECT_EQ(request->ResponseCode(), c.code);
        EXPECT_EQ(request->Text(), c.text);
        if (c.errorPart.empty()) {
            EXPECT_EQ(request->Error(), "");
        } else {
            EXPECT_NE(request->Error().find(c.errorPart), std::string::npos) << request->Error();
        }
    }
}

TEST_F(WebRequestTest, AbortEndsAPendingRequestAtOnceAndForGood) {
    auto request = WebRequest::Get(_server.Url("/hold"), 5.0);
    request->Send();
    // Without this wait the abort might come before the transfer had started, and the test would
    // not cover a request in flight.
    ASSERT_TRUE(_server.WaitForHeld(1));
    request->Abort();
    // Checked without waiting: Abort finishes the request itself rather than leaving that to the
    // worker.
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request aborted");

    // Let the server answer, then run one more request through the same worker: it handles
    // commands in order, so the cancelled transfer is gone once this one is done.
    _server.Release();
    auto after = Fetch(_server.Url("/plain"));
    EXPECT_EQ(after->Result(), WebRequestResult::Success) << after->Error();
    // The released answer must not overwrite the aborted result, text or status code.
    EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Request aborted");
    EXPECT_EQ(request->Text(), "");
    EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(WebRequestTest, AbortBeforeSendSendsNothing) {
    auto request = WebRequest::Get(_server.Url("/plain"), 5.0);
    request->Abort();
    request->Send();
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "Request aborted");
    auto after = Fetch(_server.Url("/plain"));
    // The one hit belongs to the second request; had the aborted one been sent as well, there
    // would be two.
    EXPECT_EQ(_server.Hits(), 1);
}

TEST_F(WebRequestTest, DestroyingPendingRequestsIsSafe) {
    // The last request: its worker thread ends with it.
    auto alone = WebRequest::Get(_server.Url("/hold"), 5.0);
    alone->Send();
    ASSERT_TRUE(_server.WaitForHeld(1));
    // Drops the last reference while the server still holds the transfer open.
    alone.reset();

    // Beside a request that goes on: that one must still complete on the shared worker.
    auto doomed = WebRequest::Get(_server.Url("/hold"), 5.0);
    auto kept = WebRequest::Get(_server.Url("/hold"), 5.0);
    doomed->Send();
    kept->Send();
    // Three arrivals: the one from the first part, whose request is gone but stays counted, and
    // the two sent just now.
    ASSERT_TRUE(_server.WaitForHeld(3));
    doomed.reset();
    _server.Release();
    ASSERT_TRUE(WaitUntilDone(*kept));
    EXPECT_EQ(kept->Result(), WebRequestResult::Success) << kept->Error();
    // The body shows that the kept request got its real answer after its neighbour was destroyed.
    EXPECT_EQ(kept->Text(), "late");
}

TEST_F(WebRequestTest, PendingRequestHeldByAStaticEndsCleanlyAtExit) {
    // The child runs the test program again and so builds a fixture and server of its own; a plain
    // fork would copy just the calling thread and leave no server running. Exit code 3 means the
    // request never reached the server, 7 that the exit went through.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            static std::shared_ptr<WebRequest> pending = WebRequest::Get(_server.Url("/hold"), 5.0);
            pending->Send();
            if (!_server.WaitForHeld(1)) std::_Exit(3);
            // Static destruction cancels the transfer and joins the worker while curl is busy.
            std::exit(7);
        },
        ::testing::ExitedWithCode(7), "");
}

TEST_F(WebRequestTest, ConcurrentRequestsKeepTheirOwnBodies) {
    std::vector<std::shared_ptr<WebRequest>> requests;
    // Sends the whole batch before waiting for the first, so that transfers can overlap.
    for (int i = 0; i < 16; ++i) {
        requests.push_back(WebRequest::Get(_server.Url("/echo/" + std::to_string(i)), 5.0));
        requests.back()->Send();
    }
    for (int i = 0; i < 16; ++i) {
        ASSERT_TRUE(WaitUntilDone(*requests[i]));
        EXPECT_EQ(requests[i]->Result(), WebRequestResult::Success) << requests[i]->Error();
        // Each path carries its own number, so a body delivered to the wrong request would not
        // match.
        EXPECT_EQ(requests[i]->Text(), "echo " + std::to_string(i));
    }
}

}  // namespace
