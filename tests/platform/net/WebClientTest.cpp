/*
 * Runs WebClient against a small HTTP server on the same machine. PostForm only hands over a
 * request and a callback; the callback runs from a later Poll, so a test must keep polling until
 * its reply is in. PostAndWait wraps that loop for the plain cases, while the tests on refusal,
 * chaining and teardown drive Poll themselves. The reply keeps two questions apart: transportOk
 * and error tell whether the transfer finished, status and body what the server answered.
 */
#include "platform/net/WebClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "platform/core/Log.h"
#include "support/LocalHttpServer.h"

namespace {

using engine::FormField;
using engine::WebClient;
using engine::WebResponse;
using testsupport::LocalHttpServer;

// Polls like the frame loop does until the reply arrives; bounded so a fault cannot hang the run.
std::optional<WebResponse> PostAndWait(WebClient& client, const std::string& url,
                                       std::vector<FormField> fields = {{"request_ads", "true"}}) {
  std::optional<WebResponse> got;
  client.PostForm(url, fields, [&](const WebResponse& r) { got = r; });
  // 2000 rounds of 5 ms give up after about ten seconds. The result is then empty, which is why
  // callers assert it before reading through it.
  for (int i = 0; i < 2000 && !got; ++i) {
    client.Poll();
    if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return got;
}

TEST(WebClient, PostsAnEncodedFormAndDeliversStatusAndBody) {
  LocalHttpServer server;
  ASSERT_TRUE(server.ok());
  server.SetReply({200, R"({"ok":true})"});
  WebClient client;
  // The counter is static and keeps counting across tests in one process, so only the difference
  // is meaningful.
  const std::size_t sentBefore = WebClient::requestsSent();

  // Left unescaped, the & in the key would end the pair early and the = in the value would blur
  // where it starts, so a faulty encoder shows up as a missing key.
  const auto r = PostAndWait(client, server.url("/ads"), {{"request_ads", "true"}, {"odd key&", "a b=c/ü"}});

  ASSERT_TRUE(r);
  EXPECT_TRUE(r->transportOk) << r->error;
  EXPECT_EQ(r->status, 200);
  EXPECT_EQ(r->body, R"({"ok":true})");
  EXPECT_EQ(WebClient::requestsSent(), sentBefore + 1);
  const auto seen = server.received();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].contentType, "application/x-www-form-urlencoded");
  // The server decodes the form back to the very values that were sent.
  EXPECT_EQ(seen[0].form.count("request_ads"), 1u);
  EXPECT_EQ(seen[0].form.find("request_ads")->second, "true");
  // An assert, because the next line reads through find() and must not do so when the key is
  // absent.
  ASSERT_EQ(seen[0].form.count("odd key&"), 1u);
  EXPECT_EQ(seen[0].form.find("odd key&")->second, "a b=c/ü");
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST(WebClient, HttpErrorStatusIsACompletedTransferWithItsBody) {
  LocalHttpServer server;
  server.SetReply({500, "{\"tremvale\":{}}"});
  WebClient client;
  const auto r = PostAndWait(client, server.url());
  ASSERT_TRUE(r);
  // A 500 is still a finished exchange: transportOk stays true and the caller has to look at
  // status itself.
  EXPECT_TRUE(r->transportOk);
  EXPECT_EQ(r->status, 500);
  EXPECT_EQ(r->body, "{\"tremvale\":{}}");
}

TEST(WebClient, RefusedConnectionReportsCurlsErrorText) {
  const int port = LocalHttpServer::ClosedPort();
  ASSERT_GT(port, 0);
  WebClient client;
  const auto r = PostAndWait(client, "http://127.0.0.1:" + std::to_string(port) + "/ads");
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->transportOk);
  // No response line ever came, so there is no status to report.
  EXPECT_EQ(r->status, 0);
  // Leaving off the first letter matches both "Connect" and "connect".
  EXPECT_NE(r->error.find("onnect"), std::string::npos) << r->error;
  EXPECT_TRUE(r->body.empty());
}

TEST(WebClient, RepliesPastTheCapFailAndAreDiscarded) {
  LocalHttpServer server;
  WebClient client;
  const std::string big(client.settings().maxBodyBytes + 1, 'x');
  // With Content-Length the size is announced before the body; chunked replies announce none, so
  // the overrun can only be noticed while data arrives. Both must end alike.
  for (bool chunked : {false, true}) {
    SCOPED_TRACE(chunked ? "chunked" : "with Content-Length");
    server.SetReply({200, big, chunked});
    const auto r = PostAndWait(client, server.url());
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->transportOk);
    EXPECT_TRUE(r->body.empty());
    // The message spells out the limit, so this also pins maxBodyBytes to 65536, and big to 65537
    // bytes.
    EXPECT_NE(r->error.find("larger than 65536 bytes"), std::string::npos) << r->error;
  }
  // Exactly at the cap is still fine.
  server.SetReply({200, std::string(client.settings().maxBodyBytes, 'y'), true});
  const auto r = PostAndWait(client, server.url());
  ASSERT_TRUE(r);
  EXPECT_TRUE(r->transportOk) << r->error;
  EXPECT_EQ(r->body.size(), client.settings().maxBodyBytes);
}

TEST(WebClient, OnlyWebAddressesAreSent) {
  WebClient client;
  // Covers other schemes, an empty string, a missing scheme, a missing host and a raw space.
  for (const char* url : {"ftp://127.0.0.1/ads", "file:///etc/passwd", "gopher://127.0.0.1/", "javascript:alert(1)",
                          "", "127.0.0.1/ads", "http://", "http://127.0.0.1/a b", "dict://127.0.0.1:11211/"}) {
    SCOPED_TRACE(url);
    // Without this, a refusal logged for the previous address would satisfy the log check below.
    engine::Log::Clear();
    const std::size_t sentBefore = WebClient::requestsSent();
    std::optional<WebResponse> got;
    EXPECT_FALSE(client.PostForm(url, {}, [&](const WebResponse& r) { got = r; }));
    // Answered on the next poll, like any other reply, never inside the call.
    EXPECT_FALSE(got);
    // A single Poll is enough since nothing goes over the network.
    client.Poll();
    ASSERT_TRUE(got);
    EXPECT_FALSE(got->transportOk);
    EXPECT_FALSE(got->error.empty());
    EXPECT_EQ(WebClient::requestsSent(), sentBefore);
    EXPECT_TRUE(engine::Log::Contains("WEB: refused address"));
  }
  EXPECT_TRUE(engine::IsWebAddress("https://config.wildhunter.example/ads"));
  // Schemes compare without regard to case.
  EXPECT_TRUE(engine::IsWebAddress("HTTP://127.0.0.1:8080/x?y=1"));
}

TEST(WebClient, RedirectsStayOnWebSchemes) {
  LocalHttpServer server;
  server.SetReply({200, "landed"});
  WebClient client;

  const auto followed = PostAndWait(client, server.url("/redirect-local"));
  ASSERT_TRUE(followed);
  EXPECT_TRUE(followed->transportOk) << followed->error;
  EXPECT_EQ(followed->body, "landed");

  // The address passed in is an ordinary one and gets through PostForm's check, so the failure has
  // to come from the hop that follows.
  const auto toFile = PostAndWait(client, server.url("/redirect-file"));
  ASSERT_TRUE(toFile);
  EXPECT_FALSE(toFile->transportOk) << toFile->status << " " << toFile->body;
  EXPECT_TRUE(toFile->body.empty()) << toFile->error;
}

TEST(WebClient, CallbackMayStartTheNextRequest) {
  LocalHttpServer server;
  server.SetReply({200, "again"});
  WebClient client;
  int replies = 0;
  // A named std::function lets the lambda capture itself by reference and pass itself on.
  std::function<void(const WebResponse&)> chain = [&](const WebResponse& r) {
    EXPECT_TRUE(r.transportOk) << r.error;
    // Replies 1 and 2 each post again and reply 3 stops, which with the first post below makes
    // three requests.
    if (++replies < 3) client.PostForm(server.url(), {}, chain);
  };
  client.PostForm(server.url(), {}, chain);
  for (int i = 0; i < 3000 && replies < 3; ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(replies, 3);
  EXPECT_EQ(server.requestCount(), 3u);
}

TEST(WebClient, DroppingTheClientWithRequestsInFlightRunsNoCallback) {
  LocalHttpServer server;
  // Declared outside the inner scope so that a callback run by the client's destructor would still
  // have a live flag to set.
  bool called = false;
  {
    WebClient client;
    client.PostForm(server.url(), {}, [&](const WebResponse&) { called = true; });
    client.Poll();
  }
  EXPECT_FALSE(called);
}

}  // namespace
