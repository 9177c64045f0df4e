/*
 * Tests the form poster against a local TCP server on a free loopback port. LoopbackServer accepts
 * connections on its own thread, reads each request through its body and answers with one fixed
 * reply. Each test posts through a client whose policy names that server's scheme, host and port,
 * then checks the reply, the request the server saw, the error text and the number of connections.
 * A child process also checks that an end signal already received makes a post to a silent server
 * fail at once.
 */
#include "platform/HttpClient.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <signal.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/EndSignals.h"

namespace {

// A server on the loopback interface that answers every request with one canned reply and
// keeps the last request it read.
class LoopbackServer {
public:
  // Port 0 in the address lets the system pick a free port, which getsockname reads back. The
  // serving thread starts only after listen.
  explicit LoopbackServer(std::string reply) : FReply(std::move(reply)) {
    FSocket = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(FSocket, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    getsockname(FSocket, reinterpret_cast<sockaddr*>(&address), &length);
    FPort = ntohs(address.sin_port);
    listen(FSocket, 4);
    FThread = std::thread([this] { Serve(); });
  }
  // Shutting the socket down makes the blocked accept fail, so Serve returns and the join can
  // finish.
  ~LoopbackServer() {
    shutdown(FSocket, SHUT_RDWR);
    close(FSocket);
    FThread.join();
  }
  int32_t Port() const { return FPort; }
  int Connections() const { return FConnections.load(); }
  std::string Url(const std::string& path = "/TranslationSystem/loadTranslationFromDB.php") const {
    return "http://127.0.0.1:" + std::to_string(FPort) + path;
  }
  const std::string& LastRequest() const { return FRequest; }

private:
  void Serve() {
    for (;;) {
      const int client = accept(FSocket, nullptr, nullptr);
      if (client < 0) return;
      ++FConnections;
      std::string request;
      char buffer[4096];
      // Reads until the blank line that ends the headers, then as many body bytes as
      // Content-Length gives. With the headers ending at 100 and a length of 19, it stops once 123
      // bytes are in. Without that header the body counts as 0.
      for (;;) {
        const size_t headerEnd = request.find("\r\n\r\n");
        if (headerEnd != std::string::npos) {
          const size_t lengthAt = request.find("Content-Length: ");
          // 16 is the length of "Content-Length: "; stoul reads the digits after it and stops at
          // the CR.
          const size_t body = lengthAt == std::string::npos ? 0 : std::stoul(request.substr(lengthAt + 16));
          if (request.size() >= headerEnd + 4 + body) break;
        }
        const ssize_t got = recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        request.append(buffer, size_t(got));
      }
      FRequest = request;
      // MSG_NOSIGNAL keeps a client that has already hung up from raising SIGPIPE in the test
      // process.
      send(client, FReply.data(), FReply.size(), MSG_NOSIGNAL);
      close(client);
    }
  }

  std::string FReply;
  int FSocket = -1;
  int32_t FPort = 0;
  std::atomic<int> FConnections{0};
  std::string FRequest;
  std::thread FThread;
};

// Each extra header must end in CRLF; every reply ends its headers with Connection: close.
std::string Response(const std::string& status, const std::string& body, const std::string& extra = "") {
  return "HTTP/1.1 " + status + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
         "Connection: close\r\n\r\n" + body;
}

plat::HttpPolicy LoopbackPolicy(const LoopbackServer& server) {
  plat::HttpPolicy policy;
  policy.Scheme = "http";
  policy.Host = "127.0.0.1";
  policy.Port = server.Port();
  return policy;
}

}  // namespace

TEST(HttpClient, PostsTheFormAndTakesA200Reply) {
  LoopbackServer server(Response("200 OK", "<Translation/>"));
  plat::CurlHttpClient client(LoopbackPolicy(server));
  std::string reply, error;
  ASSERT_TRUE(client.PostForm(server.Url(), "id_lang=2&id_game=1", reply, error)) << error;
  EXPECT_EQ(reply, "<Translation/>");
  EXPECT_EQ(server.LastRequest().rfind("POST /TranslationSystem/loadTranslationFromDB.php HTTP/1.1\r\n", 0), 0u);
  EXPECT_NE(server.LastRequest().find("application/x-www-form-urlencoded"), std::string::npos);
  // The 19-byte form must be the last bytes of the request, that is, the whole body.
  EXPECT_EQ(server.LastRequest().substr(server.LastRequest().size() - 19), "id_lang=2&id_game=1");
}

TEST(HttpClient, OtherStatusesRedirectsAndLongRepliesFail) {
  struct Case {
    std::string Reply;
    const char* Error;
  };
  const Case cases[] = {{Response("500 Internal Server Error", "oops"), "status 500"},
                        {Response("302 Found", "", "Location: http://127.0.0.1:1/elsewhere\r\n"), "status 302"},
                        {Response("200 OK", std::string(100, 'x')), "reply larger than 64 bytes"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Error);
    LoopbackServer server(c.Reply);
    plat::HttpPolicy policy = LoopbackPolicy(server);
    policy.MaxReplyBytes = 64;
    plat::CurlHttpClient client(policy);
    std::string reply, error;
    EXPECT_FALSE(client.PostForm(server.Url(), "a=b", reply, error));
    EXPECT_EQ(error, c.Error);
    EXPECT_TRUE(reply.empty());
    // There is one connection per case, so the redirect to port 1 is not followed.
    EXPECT_EQ(server.Connections(), 1);
  }
}

TEST(HttpClient, AnotherSchemeHostOrPortIsRefusedBeforeConnecting) {
  LoopbackServer server(Response("200 OK", "x"));
  plat::CurlHttpClient client(LoopbackPolicy(server));
  const std::string port = std::to_string(server.Port());
  // Each URL differs from the policy in one way: scheme, host name, port, a user part, or no
  // scheme at all. The other port is 1 unless the server's own port is 1.
  for (const std::string& url : {"https://127.0.0.1:" + port + "/", "http://localhost:" + port + "/",
                                 "http://127.0.0.1:" + std::to_string(server.Port() == 1 ? 2 : 1) + "/",
                                 "http://user@127.0.0.1:" + port + "/", std::string("127.0.0.1:") + port}) {
    SCOPED_TRACE(url);
    std::string reply, error;
    EXPECT_FALSE(client.PostForm(url, "a=b", reply, error));
    EXPECT_EQ(error.rfind("refused", 0), 0u) << error;
  }
  // None of these URLs reached the server.
  EXPECT_EQ(server.Connections(), 0);
}

namespace {

// A server that takes the connection and never answers; the post made after SIGTERM came, the
// client's error on standard error, exit code 0 when the post failed.
[[noreturn]] void PostToASilentServerAfterAnEndSignal() {
  // The socket listens but nothing ever accepts, so the connection can be made yet no reply comes.
  const int silent = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
  listen(silent, 4);
  plat::HttpPolicy policy;
  policy.Scheme = "http";
  policy.Host = "127.0.0.1";
  policy.Port = ntohs(address.sin_port);
  // The time limit is long, so a quick failure can only come from the end signal.
  policy.TotalTimeoutMs = 30000;
  // The signal is noted before the client exists, so the post starts with an end already asked
  // for.
  plat::WatchEndSignals();
  ::raise(SIGTERM);
  plat::CurlHttpClient client(policy);
  std::string reply;
  std::string error;
  const bool posted = client.PostForm("http://127.0.0.1:" + std::to_string(policy.Port) + "/", "a=b", reply, error);
  std::fprintf(stderr, "%s\n", error.c_str());
  std::_Exit(posted ? 1 : 0);
}

}  // namespace

// A translation asked for as the system ended the game (a logout) waited out the server's time
// limit, 20 s, before the game could end.
TEST(HttpClientDeathTest, AnEndSignalCutsTheWaitForTheServerShort) {
  // The client's error must be exactly this one line on standard error.
  EXPECT_EXIT(PostToASilentServerAfterAnEndSignal(), ::testing::ExitedWithCode(0),
              "^the system asked the program to end\n$");
}
