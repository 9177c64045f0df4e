// One HTML form post whose reply is read into memory, under a policy that says where it may
// go and how much it may take. The interface lets the shell's tests stand a fake in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace plat {

struct HttpPolicy {
  std::string Scheme = "https";  // the only scheme allowed
  std::string Host;              // the only host allowed (letter case ignored)
  int32_t Port = 0;              // 0: the scheme's own
  size_t MaxReplyBytes = size_t(16) << 20;
  int32_t ConnectTimeoutMs = 5000;
  int32_t TotalTimeoutMs = 20000;
};

class HttpClient {
public:
  HttpClient() = default;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  virtual ~HttpClient() = default;

  // Posts body (application/x-www-form-urlencoded) to url. True with the reply when the server
  // answered 200; false with the reason otherwise (refused by the policy before connecting, no
  // connection, a certificate that does not check, a redirect, another status, a reply over
  // the size limit, a time limit, an end signal: EndSignals.h).
  virtual bool PostForm(const std::string& url, const std::string& body, std::string& reply, std::string& error) = 0;
};

// The URL's scheme, host and port, split without any library; false for a URL that is not
// scheme://host[:port][/path].
struct UrlParts {
  std::string Scheme;
  std::string Host;
  int32_t Port = 0;  // 0 when none is written
  std::string Path;
};
bool SplitUrl(const std::string& url, UrlParts& parts);

// The client on libcurl: certificates checked, redirects never followed.
class CurlHttpClient final : public HttpClient {
public:
  explicit CurlHttpClient(HttpPolicy policy);
  bool PostForm(const std::string& url, const std::string& body, std::string& reply, std::string& error) override;

private:
  HttpPolicy FPolicy;
};

}  // namespace plat
