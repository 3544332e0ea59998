/*
 * Tests the HTTP client beneath the command layer: a request is built, configured and sent, then
 * driven to its end without engine frames, and its final state, bytes and error text are checked
 * against what a local server sent and received. RunUntilDone does the driving by waiting for the
 * network and then calling Update, which moves all running transfers and not just the one waited
 * for. Those transfers are shared by the whole process, so ActiveCount sees every one of them, and
 * leftovers are aborted at the end of a test.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "support/LogCatcher.h"
#include "support/LoopbackServer.h"
#include "support/NetFrames.h"

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpRequestState;
using platform::WebForm;

namespace {

// The client alone, without frames: wait for the network, then step it,
// for as long as the frame waits are patient (a loaded machine answers slowly).
bool RunUntilDone(const std::shared_ptr<HttpRequest>& r) {
  // A steady clock is used so that a change of the system time can neither cut the wait short nor
  // stretch it.
  const auto giveUp =
      std::chrono::steady_clock::now() + std::chrono::duration<double>(nettest::kNetPatienceSeconds);
  while (!r->IsDone() && std::chrono::steady_clock::now() < giveUp) {
    // The short wait keeps the loop from spinning while nothing happens, and it returns often
    // enough for the deadline to be looked at.
    HttpClient::WaitForActivity(0.02);
    HttpClient::Update();
  }
  // False means that patience ran out and the request is still running, so callers assert on the
  // result before they read its state.
  return r->IsDone();
}

// TearDown runs before the fixture's members are destroyed, so transfers are aborted while the
// server they talk to still exists.
class HttpClientTest : public ::testing::Test {
 protected:
  void TearDown() override { HttpClient::AbortAll(); }
  nettest::LoopbackServer server;
};

// A loopback port that never finishes a connection: it listens but never
// accepts, and its one-place queue is taken by a connection of its own, so
// the kernel leaves every further connect hanging.
class UnansweredPort {
 public:
  // Binding to port 0 lets the kernel choose a free port, and getsockname then reads it back. If a
  // step fails, port_ stays 0 and Ok tells the test not to go on.
  UnansweredPort() {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof at;
    if (bind(listener_, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0 || listen(listener_, 0) != 0 ||
        getsockname(listener_, reinterpret_cast<sockaddr*>(&at), &size) != 0)
      return;
    port_ = ntohs(at.sin_port);
    // One connection fills the queue and the second makes sure that it is full. The sockets stay
    // open as members, because closing them could free the place again.
    for (int& filler : fillers_) {
      filler = socket(AF_INET, SOCK_STREAM, 0);
      // Non-blocking, because a connect that finds the queue full would otherwise hang the
      // constructor. The result of connect is not looked at, as an unfinished connection is just
      // what is wanted.
      fcntl(filler, F_SETFL, O_NONBLOCK);
      connect(filler, reinterpret_cast<sockaddr*>(&at), sizeof at);
    }
  }
  // After a failed setup the fillers are still -1, and closing that merely returns an error.
  ~UnansweredPort() {
    for (int filler : fillers_) close(filler);
    close(listener_);
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  bool Ok() const { return port_ > 0; }

 private:
  int listener_ = -1;
  int fillers_[2] = {-1, -1};
  int port_ = 0;
};

}  // namespace

TEST_F(HttpClientTest, GetsTextAndBytes) {
  // The length is passed explicitly because the first byte is zero, where a plain C string would
  // end. It shows that answers are handled as bytes and not as text.
  const std::string bytes("\x00\x01\xff\x7f zero inside", 15);
  server.Script("/text", {200, "hello", "text/plain"});
  server.Script("/bytes", {200, bytes, "application/octet-stream"});
  auto text = HttpRequest::Get(server.BaseUrl() + "text");
  auto raw = HttpRequest::Get(server.BaseUrl() + "bytes");
  // Both are sent before either is driven, so they run side by side and the count below is 2.
  // Waiting for the first moves the second along as well.
  text->Send();
  raw->Send();
  EXPECT_EQ(HttpClient::ActiveCount(), 2);
  ASSERT_TRUE(RunUntilDone(text));
  ASSERT_TRUE(RunUntilDone(raw));
  EXPECT_EQ(text->State(), HttpRequestState::Finished);
  EXPECT_EQ(text->StatusCode(), 200);
  EXPECT_EQ(text->ResponseText(), "hello");
  EXPECT_EQ(std::string(raw->ResponseBytes().begin(), raw->ResponseBytes().end()), bytes);
  EXPECT_EQ(raw->ResponseHeader("content-type"), "application/octet-stream");
  EXPECT_EQ(HttpClient::ActiveCount(), 0);
  EXPECT_EQ(server.RequestsTo("/text").at(0).method, "GET");
}

TEST_F(HttpClientTest, GzipAnswerIsDecodedUnlessAskedNotTo) {
  const std::string json = R"({"m_DATA_VERSION":[{"seq":1,"table_name":"game","table_version":7}]})";
  server.Script("/zipped", {200, json, "application/json", 0, true});
  auto decoded = HttpRequest::Get(server.BaseUrl() + "zipped");
  auto raw = HttpRequest::Get(server.BaseUrl() + "zipped");
  // Turning decoding off has two effects checked below: the request no longer offers gzip to the
  // server, and gzip bytes that come anyway are handed over as they are.
  raw->SetDecodeContent(false);
  decoded->Send();
  raw->Send();
  ASSERT_TRUE(RunUntilDone(decoded));
  ASSERT_TRUE(RunUntilDone(raw));
  EXPECT_EQ(decoded->ResponseText(), json);
  EXPECT_EQ(raw->ResponseText(), nettest::Gzip(json));
  // The two ran side by side, so they may have arrived in either order.
  int askedForGzip = 0;
  int askedForNothing = 0;
  for (const auto& r : server.RequestsTo("/zipped")) {
    if (r.Header("accept-encoding").value_or("").find("gzip") != std::string::npos) askedForGzip += 1;
    if (!r.Header("accept-encoding").has_value()) askedForNothing += 1;
  }
  EXPECT_EQ(askedForGzip, 1);
  EXPECT_EQ(askedForNothing, 1);
}

// The reply is held back for 30 s against a limit of 0.2 s. A request that timed out has to give a
// reason and leave no bytes behind.
TEST_F(HttpClientTest, TotalTimeOutEndsAStalledRequest) {
  server.Script("/stall", {200, "late", "text/plain", 30});
  auto r = HttpRequest::Get(server.BaseUrl() + "stall");
  r->SetTimeout(0.2);
  r->Send();
  ASSERT_TRUE(RunUntilDone(r));
  EXPECT_EQ(r->State(), HttpRequestState::TimedOut);
  EXPECT_FALSE(r->ErrorText().empty());
  EXPECT_TRUE(r->ResponseBytes().empty());
}

// A time-out is a connect time-out only while nothing was sent; a connection
// kept from an earlier request has no connect time of its own.
TEST(HttpClientTimeOutTest, TimeOutIsNamedByWhereTheRequestStood) {
  // This test stands outside the fixture because it needs a server that keeps connections open.
  UnansweredPort nowhere;
  ASSERT_TRUE(nowhere.Ok());
  nettest::LoopbackServer kept(std::chrono::seconds(60), /*keepAlive=*/true);
  kept.Script("/fast", {200, "ok", "text/plain"});
  kept.Script("/stall", {200, "late", "text/plain", 30});
  // The first request leaves an open connection behind for the stalling one to pick up.
  auto warmUp = HttpRequest::Get(kept.BaseUrl() + "fast");
  warmUp->Send();
  ASSERT_TRUE(RunUntilDone(warmUp));
  ASSERT_EQ(warmUp->State(), HttpRequestState::Finished);

  struct Case {
    const char* what;
    std::string url;
    HttpRequestState expected;
  };
  const std::vector<Case> cases{
      {"connect never completes", nowhere.Url(), HttpRequestState::ConnectionTimedOut},
      {"answer stalls on a kept connection", kept.BaseUrl() + "stall", HttpRequestState::TimedOut},
  };
  for (const Case& c : cases) {
    auto r = HttpRequest::Get(c.url);
    // Both limits have the same length, so the reported state must come from how far the request
    // got and not from which limit was shorter.
    r->SetConnectTimeout(0.3);
    r->SetTimeout(0.3);
    r->Send();
    ASSERT_TRUE(RunUntilDone(r)) << c.what;
    EXPECT_EQ(r->State(), c.expected) << c.what << ": " << r->ErrorText();
  }
  // Only the warm-up and the stalled request are listed. The one that never connected went to the
  // other port.
  const auto got = kept.Requests();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].remotePort, got[1].remotePort);  // the stalled one did reuse the connection
  // There is no TearDown here, so the transfers are ended by hand while the server is still alive.
  HttpClient::AbortAll();
}

// The stall time-out ends an answer that stops coming, not one that is slow
// but steady; the total time-out still caps the steady one.
TEST_F(HttpClientTest, StallTimeOutEndsOnlyAnAnswerWithoutProgress) {
  const std::string body(4000, 's');
  nettest::Reply steady{200, body, "application/octet-stream"};
  steady.pieces = 8;
  steady.pieceGapSeconds = 0.1;  // ~0.7 s in all, never 0.3 s without a byte
  nettest::Reply stops = steady;
  stops.pieces = 2;
  stops.pieceGapSeconds = 30;  // half, then nothing
  server.Script("/steady", steady);
  server.Script("/stops", stops);
  server.Script("/silent", {200, "late", "text/plain", 30});  // not even headers

  struct Case {
    const char* path;
    double total;
    HttpRequestState expected;
  };
  // The cases with a total of 0 run without a total limit: the steady answer takes about 0.7 s and
  // still finishes. The last case sends the same answer with a limit of 0.35 s, which ends it
  // although no gap ever reaches the stall limit of 0.3 s.
  for (const Case& c : {Case{"steady", 0, HttpRequestState::Finished}, Case{"stops", 0, HttpRequestState::TimedOut},
                        Case{"silent", 0, HttpRequestState::TimedOut},
                        Case{"steady", 0.35, HttpRequestState::TimedOut}}) {
    auto r = HttpRequest::Get(server.BaseUrl() + c.path);
    r->SetStallTimeout(0.3);
    r->SetTimeout(c.total);
    r->Send();
    ASSERT_TRUE(RunUntilDone(r)) << c.path;
    EXPECT_EQ(r->State(), c.expected) << c.path << " total " << c.total << ": " << r->ErrorText();
    if (c.expected == HttpRequestState::Finished) {
      EXPECT_EQ(r->ResponseText(), body);
    } else {
      // Two of the cases had received part of the body by then. A partial body must not be handed
      // out as if it were the answer.
      EXPECT_TRUE(r->ResponseBytes().empty());
    }
  }
}

// Past the cap an answer is not read on (nor decoded on): it ends in Error
// and keeps nothing. Decoding happens off the frame, but the request ends.
TEST_F(HttpClientTest, AnswersPastTheCapsEndInErrorAndKeepNothing) {
  const size_t cap = HttpRequest::kMaxResponseBytes;
  const std::string big(cap + 4096, 'b');
  nettest::Reply chunked{200, big, "application/octet-stream"};
  chunked.pieces = 64;  // no Content-Length: only counting tells
  server.Script("/sized", {200, big, "application/octet-stream"});
  server.Script("/chunked", chunked);
  // A few dozen kilobytes on the wire, past the decoded cap once gunzipped.
  server.Script("/bomb", {200, std::string(HttpRequest::kMaxDecodedBytes + 65536, ' '), "application/octet-stream", 0,
                          true});
  // A counterpart that stays within the limits: 1 MiB once decoded, sent gzipped like the bomb, so
  // compression alone is not a reason to refuse.
  server.Script("/fits", {200, std::string(1 << 20, 'f'), "application/octet-stream", 0, true});
  struct Case {
    const char* path;
    const char* why;
  };
  for (const Case& c : {Case{"sized", "answer over 16 MB"}, Case{"chunked", "answer over 16 MB"},
                        Case{"bomb", "decoded answer over 16 MB"}}) {
    auto r = HttpRequest::Get(server.BaseUrl() + c.path);
    r->Send();
    ASSERT_TRUE(RunUntilDone(r)) << c.path;
    EXPECT_EQ(r->State(), HttpRequestState::Error) << c.path;
    EXPECT_EQ(r->ErrorText(), c.why) << c.path;
    EXPECT_TRUE(r->ResponseBytes().empty()) << c.path;
    // An empty vector may still hold on to its memory. A capacity of zero shows that the oversized
    // buffer was really given back.
    EXPECT_EQ(r->ResponseBytes().capacity(), 0u) << c.path;
  }
  auto fits = HttpRequest::Get(server.BaseUrl() + "fits");
  fits->Send();
  ASSERT_TRUE(RunUntilDone(fits));
  EXPECT_EQ(fits->State(), HttpRequestState::Finished);
  EXPECT_EQ(fits->ResponseBytes().size(), size_t{1} << 20);
  EXPECT_EQ(HttpClient::ActiveCount(), 0);
}

TEST_F(HttpClientTest, AbortEndsARunningRequestAndDestroyingOneDropsIt) {
  server.Script("/stall", {200, "late", "text/plain", 30});
  auto aborted = HttpRequest::Get(server.BaseUrl() + "stall");
  aborted->Send();
  HttpClient::Update();
  // Abort takes effect at once; the state is final without another Update.
  aborted->Abort();
  EXPECT_EQ(aborted->State(), HttpRequestState::Aborted);
  EXPECT_TRUE(aborted->IsDone());

  auto dropped = HttpRequest::Get(server.BaseUrl() + "stall");
  dropped->Send();
  // The count is 1 and not 2, so the aborted request has already left the client's list.
  EXPECT_EQ(HttpClient::ActiveCount(), 1);
  // This was the last reference, so the client itself does not keep a request alive. Letting go of
  // a running one ends its transfer.
  dropped.reset();
  EXPECT_EQ(HttpClient::ActiveCount(), 0);
  HttpClient::Update();  // nothing left that could touch the freed request
}

TEST_F(HttpClientTest, OnlyHttpsOrLoopbackHttpIsAllowed) {
  struct Case {
    const char* url;
    bool allowed;
  };
  const std::vector<Case> cases{
      {"https://game.example/", true},         {"https://203.0.113.9:8443/x", true},
      {"http://127.0.0.1:8800/", true},        {"http://127.0.0.5/", true},
      {"http://localhost/", true},             {"http://[::1]:80/", true},
      {"HTTP://LOCALHOST/", true},             {"http://game.example/", false},
      {"http://128.0.0.1/", false},            {"http://127.0.0.1.example/", false},
      {"ftp://127.0.0.1/", false},             {"file:///etc/passwd", false},
      {"not an address", false},               {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(HttpClient::IsAllowedUrl(c.url), c.allowed) << c.url;

  nettest::LogCatcher log;
  auto refused = HttpRequest::Get("http://game.example/json/?key=SECRETKEY");
  // The refusal happens inside Send: the state is Error straight away and no transfer is started.
  // The log reports it without the query, which may carry a key.
  refused->Send();
  EXPECT_EQ(refused->State(), HttpRequestState::Error);
  EXPECT_NE(refused->ErrorText().find("refused"), std::string::npos);
  EXPECT_EQ(HttpClient::ActiveCount(), 0);
  ASSERT_TRUE(log.Contains("refused"));
  EXPECT_FALSE(log.Contains("SECRETKEY"));
}

TEST_F(HttpClientTest, BodyPostSendsItsOwnHeadersAndNoExpectContinue) {
  server.Script("/json", {200, "{}"});
  // The body is a few kilobytes long because HTTP clients may add Expect: 100-continue for larger
  // bodies only, so a tiny one would not put the last check to the test.
  const std::string body = "{\"user_data\":\"" + std::string(4000, 'x') + "\"}";
  auto r = HttpRequest::PostBody(server.BaseUrl() + "json", body);
  r->SetHeader("Content-Type", "application/json");
  r->SetHeader("Content-Length", std::to_string(body.size()));
  r->Send();
  ASSERT_TRUE(RunUntilDone(r));
  const auto got = server.RequestsTo("/json").at(0);
  EXPECT_EQ(got.method, "POST");
  EXPECT_EQ(got.body, body);
  EXPECT_EQ(got.Header("content-type"), "application/json");
  EXPECT_EQ(got.Header("content-length"), std::to_string(body.size()));
  EXPECT_FALSE(got.Header("expect").has_value());
}

TEST_F(HttpClientTest, FormFieldsArriveIntactInBothEncodings) {
  server.Script("/form", {200, "{}"});
  WebForm shortForm;
  // Space, ampersand, equals, plus and percent all have a meaning in URL encoding, so each would
  // come back changed if it were not escaped.
  shortForm.AddField("plain", "a b&c=d+e%f");
  shortForm.AddField("utf8", "\xea\xb0\x80\xeb\x82\x98 \xc3\xa9");
  shortForm.AddField("empty", "");
  // The long form is the short one plus a single field of 300 characters, so only that field can
  // be what switches it to multipart.
  WebForm longForm = shortForm;
  longForm.AddField("long", std::string(300, 'z'));
  // Characters are counted, not bytes: 256 two-byte characters stay URL-encoded.
  WebForm wide;
  std::string e256;
  // Each round adds one character of two bytes: 512 bytes in all but 256 characters, exactly at
  // the limit. Counting bytes would wrongly choose multipart.
  for (int i = 0; i < 256; ++i) e256 += "\xc3\xa9";
  wide.AddField("wide", e256);
  EXPECT_FALSE(HttpRequest::NeedsMultipart(shortForm));
  EXPECT_TRUE(HttpRequest::NeedsMultipart(longForm));
  EXPECT_FALSE(HttpRequest::NeedsMultipart(wide));

  // Each form is run to its end before the next is sent, so got[0] is the short one and got[1] the
  // long one.
  for (const WebForm* form : {&shortForm, &longForm}) {
    auto r = HttpRequest::PostForm(server.BaseUrl() + "form", *form);
    r->Send();
    ASSERT_TRUE(RunUntilDone(r));
  }
  const auto got = server.RequestsTo("/form");
  ASSERT_EQ(got.size(), 2u);
  EXPECT_FALSE(got[0].multipart);
  EXPECT_TRUE(got[1].multipart);
  EXPECT_FALSE(got[1].Header("expect").has_value());
  // The shared fields have to read the same from either encoding, and the empty one has to arrive
  // as empty and not go missing.
  for (const auto& r : got) {
    EXPECT_EQ(r.Field("plain"), "a b&c=d+e%f");
    EXPECT_EQ(r.Field("utf8"), "\xea\xb0\x80\xeb\x82\x98 \xc3\xa9");
    EXPECT_EQ(r.Field("empty"), "");
  }
  EXPECT_EQ(got[1].Field("long"), std::string(300, 'z'));
}
