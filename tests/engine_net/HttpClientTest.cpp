// The HTTP client against a real server on loopback (cpp-httplib in a thread of the test):
// success, server errors, refused and silent servers, big bodies, cookies, dropped
// completions for released owners, cancel, and many requests in flight at once.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>

#include "engine/base/Settings.h"
#include "engine/net/FormBody.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "tests/support/Harness.h"

using namespace engine;
using testing_support::Harness;

namespace {

// 6291456 bytes. The limit test uses this exact number and one less, so the body the server builds
// must have exactly this length.
constexpr size_t kBigBodyBytes = 6 * 1024 * 1024;
// The handler of "/slow" sleeps 20 * (10 - i) ms, so an index has to stay below this count for the
// pause to be longer than zero.
constexpr int kParallelRequests = 10;
constexpr double kWaitSeconds = 10;  // wall-clock limit for one wait
constexpr const char* kJarDirVariable = "ZEL_TEST_JAR_DIR";  // handed to a child program

// The letters a to z repeat every 26 bytes. The server and the test build the same text on their
// own, so a lost or swapped piece shows up in the comparison, which a body of one repeated byte
// would hide.
std::string bigBody() {
    std::string body(kBigBodyBytes, '\0');
    for (size_t i = 0; i < body.size(); ++i) body[i] = char('a' + i % 26);
    return body;
}

// Handlers run on the server's own threads, not on the test's. The only state they share with the
// test is release_, which is guarded by mutex_; everything else they answer comes from the request
// or from constants.
class LoopbackServer {
public:
    LoopbackServer() {
        server_.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello", "text/plain");
        });
        server_.Get("/fail", [](const httplib::Request&, httplib::Response& res) {
            res.status = 500;
            res.set_content("boom", "text/plain");
        });
        // Answers with body, content type and X-Test header joined by bars, so one string
        // comparison checks all three.
        server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "|" + req.get_header_value("Content-Type") + "|" +
                                req.get_header_value("X-Test"),
                            "text/plain");
        });
        server_.Post("/form", [](const httplib::Request& req, httplib::Response& res) {
            std::string out;
            // httplib keeps the parameters in a multimap sorted by key, so the answer lists aid
            // before name whatever order the client sent them in. A field sent twice appears
            // twice.
            for (const auto& [key, value] : req.params) out += "[" + key + "]=[" + value + "]";
            res.set_content(out, "text/plain");
        });
        server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(bigBody(), "application/octet-stream");
        });
        server_.Get("/login", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("Set-Cookie", "session=abc123; Path=/");
            res.set_content("in", "text/plain");
        });
        // A request without a Cookie header gives an empty body here, which is how the cookie test
        // recognises that nothing was sent.
        server_.Get("/whoami", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Cookie"), "text/plain");
        });
        server_.Get("/slow", [](const httplib::Request& req, httplib::Response& res) {
            // For example i=0 sleeps 200 ms and i=9 sleeps 20 ms.
            const int i = std::stoi(req.get_param_value("i"));
            // Later requests answer first, so completion order differs from send order.
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * (kParallelRequests - i)));
            res.set_content(std::to_string(i), "text/plain");
        });
        // Holds the answer until the destructor sets release_, or for 20 seconds at most. That is
        // far longer than the half-second timeout the silent-server test sets, so the client gives
        // up first.
        server_.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock<std::mutex> lock(mutex_);
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return release_; });
            res.set_content("late", "text/plain");
        });
        server_.set_keep_alive_max_count(1);  // no idle connection delays stop()
        // The port is bound before the thread starts, so port_ is already fixed when the
        // constructor returns and url() is first used.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() before the accept loop runs would be lost, so wait for it.
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // The order matters: first release the hanging handlers, then stop, then join. Without the
    // release, the join could wait for a "/hang" handler to use up its 20 seconds.
    ~LoopbackServer() {
        {
            // Setting the flag under the lock means a handler cannot check it, find it false and
            // then miss the notification before it starts to wait.
            std::lock_guard<std::mutex> lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;  // lets hanging handlers return at shutdown
};

// A loopback port with nobody listening.
int closedPort() {
    // The address is zeroed, so bind asks for port 0 and the kernel picks a free one; getsockname
    // then reads which. The socket never listens and is closed again, so a connection to that port
    // is refused.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

// What a callback saw, copied out of the response. status starts at -1 because the client reports
// 0 when no HTTP answer came, so the two cases stay apart.
struct Outcome {
    bool called = false;
    bool succeeded = false;
    long status = -1;
    std::string body;
    std::string error;
    std::string tag;
};

// The client is one shared instance that outlives each test, while the server is new for each.
// Callbacks are expected only from the frame loop, so a test that stops pumping frames sees no
// completions.
class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override { server_ = std::make_unique<LoopbackServer>(); }

    void TearDown() override {
        // Cancelling comes first because callbacks still in flight refer to Outcome objects on the
        // stack of a test that has ended. Cookies and timeouts are put back as well, since the
        // next test gets the same client and Settings.
        client()->cancelAll();
        client()->disableCookies();
        Settings::getInstance().set("httpConnectTimeout", "10");
        Settings::getInstance().set("httpTotalTimeout", "30");
        server_.reset();
    }

    static HttpClient* client() { return HttpClient::getInstance(); }

    // Builds a request but does not send it, so a test can still replace its URL, type or
    // callback. The callback keeps a reference to out, which must live until the callback has run
    // or the request is cancelled.
    HttpRequest* request(const std::string& path, Outcome& out, const std::string& tag = "t") {
        HttpRequest* r = HttpRequest::create();
        r->setUrl(server_->url(path));
        r->setTag(tag);
        r->setResponseCallback([&out](HttpClient*, HttpResponse* response) {
            out.called = true;
            out.succeeded = response->isSucceed();
            out.status = response->getResponseCode();
            out.body = response->getResponseDataString();
            out.error = response->getErrorBuffer();
            out.tag = response->getTag();
        });
        return r;
    }

    // Runs frames until the predicate holds or the wall-clock limit passes.
    template <typename Predicate>
    bool pumpUntil(Predicate done, double seconds = kWaitSeconds) {
        // The limit follows the steady clock, not the frames: each frame is told that 1/60 s
        // passed although the loop sleeps only about 1 ms. A predicate that already holds returns
        // true without running a frame.
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            Director::getInstance()->mainLoop(1 / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    Outcome fetch(const std::string& path) {
        Outcome out;
        client()->send(request(path, out));
        EXPECT_TRUE(pumpUntil([&] { return out.called; })) << path;
        return out;
    }

    // A jar that does not exist reads as an empty string, so a missing file fails the test's
    // search for the cookie like any other wrong content.
    static std::string readJar(const std::string& dir) {
        std::ifstream jar(dir + "jar.txt");
        return std::string(std::istreambuf_iterator<char>(jar), std::istreambuf_iterator<char>());
    }

    Harness harness_;
    std::unique_ptr<LoopbackServer> server_;
};

TEST_F(HttpClientTest, GetSucceedsWithBodyStatusAndTag) {
    Outcome out;
    client()->send(request("/ok", out, "server-time"));
    EXPECT_FALSE(out.called) << "completions wait for the frame loop";
    ASSERT_TRUE(pumpUntil([&] { return out.called; }));
    EXPECT_TRUE(out.succeeded);
    EXPECT_EQ(out.status, 200);
    EXPECT_EQ(out.body, "hello");
    // The error text has to be empty on success, because the failure tests take a non-empty one as
    // the sign of a failure.
    EXPECT_EQ(out.error, "");
    EXPECT_EQ(out.tag, "server-time");
    EXPECT_EQ(client()->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, PostSendsBodyAndHeaders) {
    Outcome out;
    HttpRequest* r = request("/echo", out);
    r->setRequestType(HttpRequest::Type::Post);
    r->setRequestData("&k=v&aid=3");
    r->setHeaders({"X-Test: yes"});
    client()->send(r);
    r->setRequestData(std::string(64, 'x'));  // what was sent stays as it was
    ASSERT_TRUE(pumpUntil([&] { return out.called; }));
    EXPECT_TRUE(out.succeeded);
    // The test never sets a Content-Type, so the form type in the answer is what a Post gets by
    // default. The expected body is the text set before send, not the 64 letters set after it.
    EXPECT_EQ(out.body, "&k=v&aid=3|application/x-www-form-urlencoded|yes");
}

TEST_F(HttpClientTest, FormBodyFieldsArriveIntactWhateverTheirText) {
    // Unencoded, this name would end at the first '&' and bring in a second aid field with the
    // value 9. The server must see exactly one aid, 12, and the name unchanged.
    const std::string nickname = "a&aid=9 =%+ぱぱ";
    FormBody form;
    form.add("name", nickname).add("aid", 12);
    Outcome out;
    HttpRequest* r = request("/form", out);
    r->setRequestType(HttpRequest::Type::Post);
    r->setRequestData(form.str());
    client()->send(r);
    ASSERT_TRUE(pumpUntil([&] { return out.called; }));
    EXPECT_TRUE(out.succeeded);
    EXPECT_EQ(out.body, "[aid]=[12][name]=[" + nickname + "]");
}

TEST_F(HttpClientTest, ServerErrorIsAFailureThatKeepsStatusAndBody) {
    const Outcome out = fetch("/fail");
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(out.status, 500);
    EXPECT_EQ(out.body, "boom");
    // The connection itself worked, so this text comes from the status code alone, and the
    // server's own "boom" stays in the body.
    EXPECT_EQ(out.error, "HTTP 500");
}

TEST_F(HttpClientTest, RefusedConnectionFailsWithoutStatus) {
    Outcome out;
    HttpRequest* r = request("/ok", out);
    // Replaces the URL that request() pointed at the running server.
    r->setUrl("http://127.0.0.1:" + std::to_string(closedPort()) + "/ok");
    client()->send(r);
    ASSERT_TRUE(pumpUntil([&] { return out.called; }));
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(out.status, 0);
    EXPECT_FALSE(out.error.empty());
}

TEST_F(HttpClientTest, RequestThatCannotBeSentStillCompletesAsAFailure) {
    // An empty URL, a scheme other than HTTP and a text with no scheme. Each must still end in
    // exactly the path a normal failure takes: a callback in a later frame, status 0, an error
    // text and nothing left pending.
    for (const char* url : {"", "ftp://127.0.0.1/file", "no scheme at all"}) {
        Outcome out;
        HttpRequest* r = request("/ok", out, "unsendable");
        r->setUrl(url);
        client()->send(r);
        EXPECT_FALSE(out.called) << "completions wait for the frame loop: '" << url << "'";
        ASSERT_TRUE(pumpUntil([&] { return out.called; })) << "'" << url << "'";
        EXPECT_FALSE(out.succeeded);
        EXPECT_EQ(out.status, 0);
        EXPECT_EQ(out.tag, "unsendable");
        EXPECT_FALSE(out.error.empty());
        EXPECT_EQ(client()->getPendingCount(), 0u);
    }
}

TEST_F(HttpClientTest, CancelAllDropsAnUnsentFailureToo) {
    Outcome out;
    HttpRequest* r = request("/ok", out);
    r->setUrl("");
    client()->send(r);
    client()->cancelAll();
    // Two frames give a failure that was queued in spite of the cancel the chance to be delivered
    // and noticed.
    harness_.frames(2);
    EXPECT_FALSE(out.called);
    EXPECT_EQ(client()->getPendingCount(), 0u);
}

TEST_F(HttpClientTest, SilentServerTimesOutFromSettings) {
    // Set before the request is sent. The bound of 5 seconds below is well over the half second
    // set here but under the 10 seconds pumpUntil allows, so a timeout that ignored the setting
    // would fail.
    Settings::getInstance().set("httpTotalTimeout", "0.5");
    const auto started = std::chrono::steady_clock::now();
    const Outcome out = fetch("/hang");
    const double waited =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    EXPECT_FALSE(out.succeeded);
    EXPECT_EQ(out.status, 0);
    // The first letter is left out so that both "Timed out" and "timed out" match.
    EXPECT_NE(out.error.find("imed out"), std::string::npos) << out.error;
    EXPECT_LT(waited, 5.0);
}

TEST_F(HttpClientTest, LargeBodyArrivesWhole) {
    const Outcome out = fetch("/big");
    EXPECT_TRUE(out.succeeded);
    ASSERT_EQ(out.body.size(), kBigBodyBytes);
    // Compared inside EXPECT_TRUE so that a mismatch does not print two bodies of 6 MiB each.
    EXPECT_TRUE(out.body == bigBody());
}

TEST_F(HttpClientTest, ABodyOverTheRequestsLimitIsAFailure) {
    // The limit is inclusive: 6291455 refuses the body and 6291456 lets it through. A refused body
    // arrives empty, not cut off at the limit.
    for (size_t limit : {kBigBodyBytes - 1, kBigBodyBytes}) {
        Outcome out;
        HttpRequest* r = request("/big", out);
        r->setMaxResponseBytes(limit);
        client()->send(r);
        ASSERT_TRUE(pumpUntil([&] { return out.called; }));
        const bool fits = limit >= kBigBodyBytes;
        EXPECT_EQ(out.succeeded, fits) << limit;
        EXPECT_EQ(out.body.size(), fits ? kBigBodyBytes : 0u) << limit;
        if (!fits) {
            EXPECT_NE(out.error.find("reply body over"), std::string::npos) << out.error;
        }
    }
}

TEST_F(HttpClientTest, CookiesAreOptInAndCarriedToTheNextRequest) {
    fetch("/login");
    EXPECT_EQ(fetch("/whoami").body, "") << "no cookies unless enabled";

    client()->enableCookies("jar.txt");
    EXPECT_EQ(client()->getCookieFilename(), harness_.writableDir() + "jar.txt");
    fetch("/login");
    EXPECT_EQ(fetch("/whoami").body, "session=abc123");

    // Saves are written in the background, so the file may lag behind the client's cookies until
    // this call returns.
    client()->flushCookies();
    EXPECT_NE(readJar(harness_.writableDir()).find("abc123"), std::string::npos)
        << "the jar file keeps the cookie";

    // Switching jars must drop the session held in memory. Going back to the first jar can then
    // only find the cookie by reading the file.
    client()->enableCookies("other.txt");
    EXPECT_EQ(fetch("/whoami").body, "") << "a new jar starts empty";
    client()->enableCookies("jar.txt");
    EXPECT_EQ(fetch("/whoami").body, "session=abc123") << "read back from the file";
}

TEST_F(HttpClientTest, TheLastCookiesReachTheJarWhenTheProgramEndsAtOnce) {
    // In this style gtest starts the program anew instead of only forking. A plain fork would copy
    // just the calling thread, and the server and the client need their own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child program runs this test again from the start: it keeps its jar in this
    // test's writable directory, which it finds in the environment.
    const char* inherited = std::getenv(kJarDirVariable);
    // The parent finds the variable unset and uses its own directory. The child inherits the value
    // and so gets the parent's directory, although its fixture made another one.
    const std::string dir = inherited ? inherited : harness_.writableDir();
    setenv(kJarDirVariable, dir.c_str(), 1);
    // The child enables the jar, logs in and exits without flushing. std::exit runs the cleanup of
    // static objects but does not unwind the fixture, which is why the child removes its own
    // directory by hand first. The parent then reads the jar the child left.
    EXPECT_EXIT(
        {
            std::filesystem::remove_all(harness_.writableDir());  // the child's own
            FileUtils::getInstance()->setWritablePath(dir);
            client()->enableCookies("jar.txt");
            fetch("/login");
            std::exit(0);  // the cookie was only handed to the writer
        },
        ::testing::ExitedWithCode(0), "");
    // A later run of this test in the same process would otherwise take the old directory for an
    // inherited one.
    unsetenv(kJarDirVariable);
    EXPECT_NE(readJar(dir).find("abc123"), std::string::npos);
}

TEST_F(HttpClientTest, CompletionOfAReleasedOwnerIsDropped) {
    Outcome kept, dropped;
    RefPtr<Node> alive(Node::create());
    RefPtr<Node> gone(Node::create());
    HttpRequest* a = request("/ok", kept);
    a->setOwner(alive.get());
    HttpRequest* b = request("/ok", dropped);
    b->setOwner(gone.get());
    client()->send(a);
    client()->send(b);
    Director::getInstance()->mainLoop(1 / 60.f);  // drains the pool: only RefPtrs hold them
    gone = nullptr;
    // The dropped callback never reports anything, so the wait is on the pending count, which must
    // reach zero for dropped completions as well.
    ASSERT_TRUE(pumpUntil([&] { return client()->getPendingCount() == 0; }));
    EXPECT_TRUE(kept.called);
    EXPECT_FALSE(dropped.called);
}

TEST_F(HttpClientTest, CancelAllDropsEverythingInFlight) {
    Outcome out;
    // Both requests write to the same Outcome, so a callback from either one fails the test.
    client()->send(request("/hang", out));
    client()->send(request("/ok", out));
    EXPECT_EQ(client()->getPendingCount(), 2u);
    client()->cancelAll();
    EXPECT_EQ(client()->getPendingCount(), 0u);
    for (int i = 0; i < 30; ++i) Director::getInstance()->mainLoop(1 / 60.f);
    EXPECT_FALSE(out.called);
}

TEST_F(HttpClientTest, CompletionMaySendTheNextRequest) {
    Outcome second;
    Outcome first;
    HttpRequest* r = request("/ok", first);
    r->setResponseCallback([&](HttpClient* c, HttpResponse*) {
        first.called = true;
        // The send happens while the client is still delivering the first completion, so its list
        // of requests has to accept a new entry in the middle of that.
        c->send(request("/ok", second));
    });
    client()->send(r);
    ASSERT_TRUE(pumpUntil([&] { return second.called; }));
    EXPECT_TRUE(second.succeeded);
}

TEST_F(HttpClientTest, TenRequestsInFlightAllComplete) {
    // Sized before the loop, because request() keeps references to the elements and growing the
    // vector would move them.
    std::vector<Outcome> outs(kParallelRequests);
    std::vector<int> order;
    for (int i = 0; i < kParallelRequests; ++i) {
        HttpRequest* r = request("/slow?i=" + std::to_string(i), outs[size_t(i)]);
        r->setTag(std::to_string(i));
        r->setResponseCallback([&order, &outs](HttpClient*, HttpResponse* response) {
            // The index comes from the tag, not from the loop, because answers arrive in another
            // order than the requests were sent.
            const int i = std::stoi(response->getTag());
            outs[size_t(i)].called = true;
            outs[size_t(i)].body = response->getResponseDataString();
            order.push_back(i);
        });
        client()->send(r);
    }
    EXPECT_EQ(client()->getPendingCount(), size_t(kParallelRequests));
    ASSERT_TRUE(pumpUntil([&] { return order.size() == size_t(kParallelRequests); }));
    std::set<int> distinct(order.begin(), order.end());
    EXPECT_EQ(distinct.size(), size_t(kParallelRequests));
    for (int i = 0; i < kParallelRequests; ++i) EXPECT_EQ(outs[size_t(i)].body, std::to_string(i));
    // Request 0 sleeps longest, 200 ms against 20 ms for request 9. It could come first only if
    // the requests ran one after another.
    EXPECT_NE(order.front(), 0) << "answers overlapped instead of queueing";
}

}  // namespace
