/*
 * Checks that a request started with WebRequest::Get ends with the right body, error text and
 * status code. Temporary files, a loopback server and a transport put in libcurl's place give the
 * answers, so nothing depends on an outside host. With libcurl a test polls IsDone until the
 * result is there; with an installed transport the result comes through the finish callback.
 * SetTransport affects the requests made after it, so a test that installs one sets it back to
 * nullptr.
 */
#include "platform/io/web_request.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/io/loopback_http_server.h"
#include "platform/io/temp_folder.h"

namespace tw {
namespace {

using testing_support::LoopbackHttpServer;
using testing_support::TempFolder;

// Polls as the main loop would, for at most about 20 s.
bool WaitDone(const WebRequest& request) {
  for (int i = 0; i < 2000 && !request.IsDone(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  return request.IsDone();
}

// The same bounded poll for any condition, 2000 sleeps of 10 ms. The condition runs on the test's
// thread while the server's thread changes what it looks at, so it should read atomics such as the
// server's flags.
template <typename Condition>
bool WaitFor(Condition condition) {
  for (int i = 0; i < 2000 && !condition(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Asked once more, since the condition may have come true during the last sleep.
  return condition();
}

const char kTable[] = R"({"items":[{"key":"TITLE","value":"Tarnwell"}]})";

TEST(WebRequest, GetsAFileUrl) {
  TempFolder folder;
  // More than 100,000 bytes, so a body that arrives in several pieces must be joined whole to
  // compare equal.
  const std::string content = std::string(kTable) + std::string(100000, ' ');
  auto request = WebRequest::Get("file://" + folder.Write("Tarnwell_en.json", content));
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_TRUE(request->Succeeded()) << request->Error();
  EXPECT_EQ(request->Text(), content);
  EXPECT_EQ(request->Error(), "");
  // A file URL brings no HTTP answer, so the status stays 0 even though the request succeeded.
  EXPECT_EQ(request->StatusCode(), 0);
}

TEST(WebRequest, AMissingFileFails) {
  TempFolder folder;
  auto request = WebRequest::Get("file://" + folder.File("missing.json"));
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_FALSE(request->Succeeded());
  EXPECT_FALSE(request->Error().empty());
}

TEST(WebRequest, GetsFromALoopbackServerAndTreats404AsFailure) {
  LoopbackHttpServer server;
  server.Serve("/table.json", kTable);
  ASSERT_TRUE(server.Running());

  auto found = WebRequest::Get(server.Url("/table.json"));
  ASSERT_TRUE(WaitDone(*found));
  EXPECT_TRUE(found->Succeeded()) << found->Error();
  EXPECT_EQ(found->StatusCode(), 200);
  EXPECT_EQ(found->Text(), kTable);

  auto missing = WebRequest::Get(server.Url("/nothing.json"));
  ASSERT_TRUE(WaitDone(*missing));
  EXPECT_FALSE(missing->Succeeded());
  EXPECT_EQ(missing->StatusCode(), 404);
  EXPECT_EQ(missing->Text(), "no such page");  // the body is still there to read
  // The exchange itself worked, so the error has to come from the status; it must name the 404.
  EXPECT_NE(missing->Error().find("404"), std::string::npos) << missing->Error();
}

TEST(WebRequest, ARefusedConnectionFails) {
  // A bound socket that does not listen refuses connections, and keeps its port from others.
  int holder = socket(AF_INET, SOCK_STREAM, 0);
  // Zeroed, so the port is 0 and the system picks a free one; getsockname then reads back which.
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(bind(holder, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(getsockname(holder, reinterpret_cast<sockaddr*>(&address), &length), 0);

  auto request =
      WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/x");
  ASSERT_TRUE(WaitDone(*request));
  // Closed after the request has ended: before that, another process could take the port and
  // answer.
  close(holder);
  EXPECT_FALSE(request->Succeeded());
  EXPECT_EQ(request->StatusCode(), 0);
  EXPECT_FALSE(request->Error().empty());
}

TEST(WebRequest, OtherProtocolsAreRefusedBeforeConnecting) {
  LoopbackHttpServer server;
  server.Serve("/table.json", kTable);
  ASSERT_TRUE(server.Running());
  const std::string hostAndPort = server.Url("").substr(std::string("http://").size());
  for (const char* scheme : {"dict://", "gopher://", "telnet://", "ftp://"}) {
    auto request = WebRequest::Get(scheme + hostAndPort + "/table.json");
    ASSERT_TRUE(WaitDone(*request)) << scheme;
    EXPECT_FALSE(request->Succeeded()) << scheme;
    EXPECT_FALSE(request->Error().empty()) << scheme;
  }
  // The server counts a client on accept, before reading anything, so one that connected and sent
  // no request would count too.
  EXPECT_EQ(server.Accepted(), 0);
}

TEST(WebRequest, ResultsReadEmptyUntilDone) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.Running());
  // The server accepts and then stays silent, so it is the 1 s total that ends this request, not
  // the 5 s for connecting. That second also leaves time for the checks below to see it
  // unfinished.
  auto request = WebRequest::Get(server.Url("/stall"), {.connectSeconds = 5, .totalSeconds = 1});
  EXPECT_FALSE(request->IsDone());
  EXPECT_FALSE(request->Succeeded());
  EXPECT_EQ(request->Text(), "");
  EXPECT_EQ(request->Error(), "");
  // The total time-out ends a request that gets no answer.
  ASSERT_TRUE(WaitDone(*request));
  EXPECT_FALSE(request->Succeeded());
  EXPECT_FALSE(request->Error().empty());
}

TEST(WebRequest, DroppingTheLastHandleWhileRunningIsSafe) {
  LoopbackHttpServer server;
  ASSERT_TRUE(server.Running());
  auto request = WebRequest::Get(server.Url("/stall"));
  // Not only accepted: a client that gives up before its request is read is no stalled one.
  ASSERT_TRUE(WaitFor([&] { return server.StallStarted(); }));
  request.reset();
  // The worker notices and hangs up well before its 30 s time-out.
  EXPECT_TRUE(WaitFor([&] { return server.StalledClientHungUp(); }));
}

// A transport in libcurl's place (the browser's fetch) is handed the URL and the time-outs, and
// what it finishes with is the request's result, from then on and not before.
TEST(WebRequest, AnInstalledTransportCarriesTheRequest) {
  // The transport writes these by reference, and each Get overwrites what the one before left.
  std::string asked;
  long total = 0;
  std::function<void(WebResult)> pending;
  WebRequest::SetTransport([&](const std::string& url, const WebRequestTimeouts& timeouts,
                               std::function<void(WebResult)> finish) {
    asked = url;
    total = timeouts.totalSeconds;
    pending = std::move(finish);
  });
  auto request =
      WebRequest::Get("https://example.invalid/data/Tarnwell_en.json", {.totalSeconds = 7});
  auto failing = WebRequest::Get("https://example.invalid/missing");
  WebRequest::SetTransport(nullptr);  // later tests use libcurl again
  // These are the second request's: it was given no time-outs, so the total is the default 30 and
  // not the first one's 7.
  EXPECT_EQ(asked, "https://example.invalid/missing");
  EXPECT_EQ(total, 30);
  ASSERT_TRUE(pending);
  EXPECT_FALSE(failing->IsDone());
  pending(WebResult{"not found", "HTTP status 404", 404, false});
  ASSERT_TRUE(failing->IsDone());
  EXPECT_FALSE(failing->Succeeded());
  EXPECT_EQ(failing->Text(), "not found");
  EXPECT_EQ(failing->Error(), "HTTP status 404");
  EXPECT_EQ(failing->StatusCode(), 404);
  EXPECT_FALSE(request->IsDone());  // its finish was never called
}

TEST(WebRequest, AnInstalledTransportsSuccessIsTheBody) {
  WebRequest::SetTransport(
      [](const std::string&, const WebRequestTimeouts&, std::function<void(WebResult)> finish) {
        finish(WebResult{kTable, "", 200, true});
      });
  auto request = WebRequest::Get("https://example.invalid/data/Tarnwell_en.json");
  WebRequest::SetTransport(nullptr);
  // No polling here: the transport called finish before it returned, so the result must already be
  // in place.
  ASSERT_TRUE(request->IsDone());
  EXPECT_TRUE(request->Succeeded());
  EXPECT_EQ(request->Text(), kTable);
  EXPECT_EQ(request->Error(), "");
}

}  // namespace
}  // namespace tw
