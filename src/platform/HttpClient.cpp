/*
 * Posts one form to the single endpoint a policy allows, through libcurl loaded from its shared
 * library at the first request. PostForm first checks the URL with SplitUrl against the policy's
 * scheme, host and port, then sets up one easy handle with certificate checks, no redirects, the
 * policy's time limits and a reply cap. The cap holds twice: against the size the server declares
 * and, in TakeReply, against the bytes as they arrive. A progress callback stops the transfer once
 * an end signal has been noted. Every failure gives one error text and leaves the reply empty.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "platform/EndSignals.h"
#include "platform/SharedLibrary.h"

namespace plat {

namespace {

// Each char goes through unsigned char, so bytes above 127 never reach tolower as negative values.
std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// Overflowed tells the cap's own refusal apart from any other write error libcurl reports.
struct ReplyBuffer {
  std::string* Bytes = nullptr;
  size_t Limit = 0;
  bool Overflowed = false;
};

// Replies may come in several chunks; the running total is checked before appending, so with a 16
// MB limit and 10 MB held, a 7 MB chunk is refused whole.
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

// An end the system asks for (a logout) does not wait out the server's time limits.
int StopAtEndSignal(void*, curl_off_t, curl_off_t, curl_off_t, curl_off_t) { return EndSignal() != 0 ? 1 : 0; }

// libcurl's functions, from the library opened at the first request.
struct CurlFunctions {
  // Typed from libcurl's own declarations, so calls through these pointers are checked like direct
  // calls.
  decltype(&curl_global_init) GlobalInit = nullptr;
  decltype(&curl_easy_init) Init = nullptr;
  decltype(&curl_easy_setopt) SetOption = nullptr;
  decltype(&curl_easy_perform) Perform = nullptr;
  decltype(&curl_easy_getinfo) GetInfo = nullptr;
  decltype(&curl_easy_cleanup) Cleanup = nullptr;
  decltype(&curl_easy_strerror) ErrorText = nullptr;
};

// The library set up once for the process; nullptr when it or one of its functions is missing.
const CurlFunctions* Curl() {
  // The lambda runs once; when a function is missing, nullptr is kept and later requests never try
  // again. curl_global_init runs before any handle is made.
  static const CurlFunctions* const curl = []() -> const CurlFunctions* {
    static CurlFunctions f;
    void* library = OpenSharedLibrary("libcurl.so.4");
    const bool found = FindFunction(library, "curl_global_init", f.GlobalInit) &&
                       FindFunction(library, "curl_easy_init", f.Init) &&
                       FindFunction(library, "curl_easy_setopt", f.SetOption) &&
                       FindFunction(library, "curl_easy_perform", f.Perform) &&
                       FindFunction(library, "curl_easy_getinfo", f.GetInfo) &&
                       FindFunction(library, "curl_easy_cleanup", f.Cleanup) &&
                       FindFunction(library, "curl_easy_strerror", f.ErrorText);
    if (!found) return nullptr;
    f.GlobalInit(CURL_GLOBAL_DEFAULT);
    return &f;
  }();
  return curl;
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
  // An '@' (user information) or whitespace in the authority refuses the URL.
  if (authority.empty() || authority.find_first_of("@ \t\r\n") != std::string::npos) return false;
  parts.Port = 0;
  // The last colon starts the port; at most five digits keeps stoi in range, and 0 or 70000 is
  // refused.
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

// Lowercased once here so that comparisons with SplitUrl's lowercased parts ignore letter case.
CurlHttpClient::CurlHttpClient(HttpPolicy policy) : FPolicy(std::move(policy)) {
  FPolicy.Scheme = Lower(FPolicy.Scheme);
  FPolicy.Host = Lower(FPolicy.Host);
}

bool CurlHttpClient::PostForm(const std::string& url, const std::string& body, std::string& reply,
                              std::string& error) {
  reply.clear();
  UrlParts parts;
  // Ports compare exactly: with a policy port of 0, a URL that writes ":443" is refused.
  if (!SplitUrl(url, parts) || parts.Scheme != FPolicy.Scheme || parts.Host != FPolicy.Host ||
      parts.Port != FPolicy.Port) {
    error = "refused: not " + FPolicy.Scheme + "://" + FPolicy.Host;
    return false;
  }
  const CurlFunctions* functions = Curl();
  CURL* curl = functions != nullptr ? functions->Init() : nullptr;
  if (curl == nullptr) {
    error = "no HTTP client";
    return false;
  }
  const auto set = functions->SetOption;
  // The buffer lives on this frame until Perform returns. NOSIGNAL keeps libcurl from using
  // signals of its own, and NOPROGRESS 0 is needed for the progress callback to run at all.
  ReplyBuffer buffer{&reply, FPolicy.MaxReplyBytes, false};
  set(curl, CURLOPT_URL, url.c_str());
  set(curl, CURLOPT_PROTOCOLS_STR, FPolicy.Scheme.c_str());
  set(curl, CURLOPT_REDIR_PROTOCOLS_STR, FPolicy.Scheme.c_str());
  set(curl, CURLOPT_FOLLOWLOCATION, 0L);
  set(curl, CURLOPT_SSL_VERIFYPEER, 1L);
  set(curl, CURLOPT_SSL_VERIFYHOST, 2L);
  set(curl, CURLOPT_NOSIGNAL, 1L);
  set(curl, CURLOPT_CONNECTTIMEOUT_MS, long(FPolicy.ConnectTimeoutMs));
  set(curl, CURLOPT_TIMEOUT_MS, long(FPolicy.TotalTimeoutMs));
  set(curl, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(FPolicy.MaxReplyBytes));
  set(curl, CURLOPT_POST, 1L);
  set(curl, CURLOPT_POSTFIELDS, body.c_str());
  set(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(body.size()));
  set(curl, CURLOPT_WRITEFUNCTION, TakeReply);
  set(curl, CURLOPT_WRITEDATA, &buffer);
  set(curl, CURLOPT_XFERINFOFUNCTION, StopAtEndSignal);
  set(curl, CURLOPT_NOPROGRESS, 0L);
  const CURLcode result = functions->Perform(curl);
  long status = 0;
  // Read before Cleanup frees the handle; it stays 0 when no response came.
  functions->GetInfo(curl, CURLINFO_RESPONSE_CODE, &status);
  functions->Cleanup(curl);
  // The end signal is checked first, and the cap before other codes, because the cap's refusal
  // also comes back as a write error.
  if (result == CURLE_ABORTED_BY_CALLBACK) {
    error = "the system asked the program to end";
  } else if (buffer.Overflowed || result == CURLE_FILESIZE_EXCEEDED) {
    error = "reply larger than " + std::to_string(FPolicy.MaxReplyBytes) + " bytes";
  } else if (result != CURLE_OK) {
    error = functions->ErrorText(result);
  } else if (status != 200) {
    error = "status " + std::to_string(status);
  } else {
    return true;
  }
  // Whatever part of the reply arrived before a failure is dropped.
  reply.clear();
  return false;
}

}  // namespace plat
