#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace plat {

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

struct ReplyBuffer {
  std::string* Bytes = nullptr;
  size_t Limit = 0;
  bool Overflowed = false;
};

size_t TakeReply(char* data, size_t size, size_t count, void* user) {
  auto* buffer = static_cast<ReplyBuffer*>(user);
  const size_t bytes = size * count;
  if (buffer->Bytes->size() + bytes > buffer->Limit) {
    buffer->Overflowed = true;
    return 0;  // makes libcurl stop with a write error
  }
  buffer->Bytes->append(data, bytes);
  return bytes;
}

void StartCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

bool SplitUrl(const std::string& url, UrlParts& parts) {
  const size_t colon = url.find("://");
  if (colon == std::string::npos || colon == 0) return false;
  parts.Scheme = Lower(url.substr(0, colon));
  const size_t hostStart = colon + 3;
  const size_t pathStart = url.find('/', hostStart);
  std::string authority = url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
  parts.Path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
  if (authority.empty() || authority.find_first_of("@ \t\r\n") != std::string::npos) return false;
  parts.Port = 0;
  if (const size_t portColon = authority.rfind(':'); portColon != std::string::npos) {
    const std::string port = authority.substr(portColon + 1);
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit)) return false;
    parts.Port = std::stoi(port);
    if (parts.Port <= 0 || parts.Port > 65535) return false;
    authority.resize(portColon);
  }
  parts.Host = Lower(authority);
  return !parts.Host.empty();
}

CurlHttpClient::CurlHttpClient(HttpPolicy policy) : FPolicy(std::move(policy)) {
  FPolicy.Scheme = Lower(FPolicy.Scheme);
  FPolicy.Host = Lower(FPolicy.Host);
}

bool CurlHttpClient::PostForm(const std::string& url, const std::string& body, std::string& reply,
                              std::string& error) {
  reply.clear();
  UrlParts parts;
  if (!SplitUrl(url, parts) || parts.Scheme != FPolicy.Scheme || parts.Host != FPolicy.Host ||
      parts.Port != FPolicy.Port) {
    error = "refused: not " + FPolicy.Scheme + "://" + FPolicy.Host;
    return false;
  }
  StartCurlOnce();
  CURL* curl = curl_easy_init();
  if (curl == nullptr) {
    error = "no HTTP client";
    return false;
  }
  ReplyBuffer buffer{&reply, FPolicy.MaxReplyBytes, false};
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, FPolicy.Scheme.c_str());
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, FPolicy.Scheme.c_str());
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, long(FPolicy.ConnectTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, long(FPolicy.TotalTimeoutMs));
  curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(FPolicy.MaxReplyBytes));
  curl_easy_setopt(curl, CURLOPT_POST, 1L);
  curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, TakeReply);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &buffer);
  const CURLcode result = curl_easy_perform(curl);
  long status = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_cleanup(curl);
  if (buffer.Overflowed || result == CURLE_FILESIZE_EXCEEDED) {
    error = "reply larger than " + std::to_string(FPolicy.MaxReplyBytes) + " bytes";
  } else if (result != CURLE_OK) {
    error = curl_easy_strerror(result);
  } else if (status != 200) {
    error = "status " + std::to_string(status);
  } else {
    return true;
  }
  reply.clear();
  return false;
}

}  // namespace plat
