#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/HttpClient.h"
#include "platform/HttpRequest.h"
#include "support/LogCatcher.h"
#include "support/LoopbackServer.h"

using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpRequestState;
using platform::WebForm;

namespace {

// The client alone, without frames: wait for the network, then step it.
bool RunUntilDone(const std::shared_ptr<HttpRequest>& r, int maxSteps = 500) {
  for (int i = 0; i < maxSteps && !r->IsDone(); ++i) {
    HttpClient::WaitForActivity(0.02);
    HttpClient::Update();
  }
  return r->IsDone();
}

class HttpClientTest : public ::testing::Test {
 protected:
  void TearDown() override { HttpClient::AbortAll(); }
  nettest::LoopbackServer server;
};

}  // namespace

TEST_F(HttpClientTest, GetsTextAndBytes) {
  const std::string bytes("\x00\x01\xff\x7f zero inside", 15);
  server.Script("/text", {200, "hello", "text/plain"});
  server.Script("/bytes", {200, bytes, "application/octet-stream"});
  auto text = HttpRequest::Get(server.BaseUrl() + "text");
  auto raw = HttpRequest::Get(server.BaseUrl() + "bytes");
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

TEST_F(HttpClientTest, TotalTimeOutEndsAStalledRequest) {
  server.Script("/stall", {200, "late", "text/plain", 30});
  auto r = HttpRequest::Get(server.BaseUrl() + "stall");
  r->SetTimeout(0.2);
  r->Send();
  ASSERT_TRUE(RunUntilDone(r, 200));
  EXPECT_EQ(r->State(), HttpRequestState::TimedOut);
  EXPECT_FALSE(r->ErrorText().empty());
  EXPECT_TRUE(r->ResponseBytes().empty());
}

TEST_F(HttpClientTest, AbortEndsARunningRequestAndDestroyingOneDropsIt) {
  server.Script("/stall", {200, "late", "text/plain", 30});
  auto aborted = HttpRequest::Get(server.BaseUrl() + "stall");
  aborted->Send();
  HttpClient::Update();
  aborted->Abort();
  EXPECT_EQ(aborted->State(), HttpRequestState::Aborted);
  EXPECT_TRUE(aborted->IsDone());

  auto dropped = HttpRequest::Get(server.BaseUrl() + "stall");
  dropped->Send();
  EXPECT_EQ(HttpClient::ActiveCount(), 1);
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
  refused->Send();
  EXPECT_EQ(refused->State(), HttpRequestState::Error);
  EXPECT_NE(refused->ErrorText().find("refused"), std::string::npos);
  EXPECT_EQ(HttpClient::ActiveCount(), 0);
  ASSERT_TRUE(log.Contains("refused"));
  EXPECT_FALSE(log.Contains("SECRETKEY"));
}

TEST_F(HttpClientTest, BodyPostSendsItsOwnHeadersAndNoExpectContinue) {
  server.Script("/json", {200, "{}"});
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
  shortForm.AddField("plain", "a b&c=d+e%f");
  shortForm.AddField("utf8", "\xea\xb0\x80\xeb\x82\x98 \xc3\xa9");
  shortForm.AddField("empty", "");
  WebForm longForm = shortForm;
  longForm.AddField("long", std::string(300, 'z'));
  // Characters are counted, not bytes: 256 two-byte characters stay URL-encoded.
  WebForm wide;
  std::string e256;
  for (int i = 0; i < 256; ++i) e256 += "\xc3\xa9";
  wide.AddField("wide", e256);
  EXPECT_FALSE(HttpRequest::NeedsMultipart(shortForm));
  EXPECT_TRUE(HttpRequest::NeedsMultipart(longForm));
  EXPECT_FALSE(HttpRequest::NeedsMultipart(wide));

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
  for (const auto& r : got) {
    EXPECT_EQ(r.Field("plain"), "a b&c=d+e%f");
    EXPECT_EQ(r.Field("utf8"), "\xea\xb0\x80\xeb\x82\x98 \xc3\xa9");
    EXPECT_EQ(r.Field("empty"), "");
  }
  EXPECT_EQ(got[1].Field("long"), std::string(300, 'z'));
}
