/*
 * Posts URL-encoded forms through one curl multi handle and reports the outcome through a
 * callback. PostForm builds a Transfer and adds it to the multi handle, or files a failed response
 * in refused_. Poll drives the transfers, turns completed ones into responses and then runs the
 * callbacks, so none of them runs inside PostForm. Transfers advance only while Poll keeps being
 * called. A client must stay on one thread, as transfers_ and refused_ have no lock.
 */
#include "platform/net/WebClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <memory>

#include "platform/core/Log.h"

namespace engine {

namespace {

std::size_t g_requestsSent = 0;

// The local static makes the initialiser run once per process, however many clients are built; a
// failure is logged and not retried.
void EnsureCurlGlobal() {
  static const bool ready = [] {
    const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK) LOG_ERROR("WEB: curl_global_init failed: {}", curl_easy_strerror(rc));
    return rc == CURLE_OK;
  }();
  (void)ready;
}

CURLM* AsMulti(void* m) { return static_cast<CURLM*>(m); }

struct CurlFree {
  void operator()(char* p) const { curl_free(p); }
};
using CurlString = std::unique_ptr<char, CurlFree>;

struct UrlFree {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

// Keeps a hostile address from flooding the log.
// An address as it may enter a log line: its start, escaped.
std::string Shorten(std::string_view s) { return Escaped(s.substr(0, std::min<std::size_t>(s.size(), 200))); }

}  // namespace

// With flags 0 curl rejects text that has no scheme, so a bare host name fails to parse, while an
// ftp address parses and then fails the comparison.
bool IsWebAddress(std::string_view url) {
  std::unique_ptr<CURLU, UrlFree> parsed(curl_url());
  if (!parsed) return false;
  const std::string text(url);
  if (curl_url_set(parsed.get(), CURLUPART_URL, text.c_str(), 0) != CURLUE_OK) return false;
  char* rawScheme = nullptr;
  if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &rawScheme, 0) != CURLUE_OK) return false;
  const CurlString scheme(rawScheme);
  const std::string_view s(scheme.get());
  return s == "http" || s == "https";
}

// Curl keeps raw pointers to this object and its errorText, so it is held by unique_ptr: its
// address stays the same when transfers_ grows.
struct WebClient::Transfer {
  CURL* easy = nullptr;
  Callback done;
  std::string body;
  std::size_t cap = 0;
  bool overflow = false;
  std::array<char, CURL_ERROR_SIZE> errorText{};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }

  static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    // The cap covers the whole body: with 65536 allowed and 60000 held, a 16384 byte chunk is
    // refused whole, while reaching exactly 65536 passes.
    const std::size_t n = size * count;
    // A reply past the cap aborts the transfer; returning short makes curl report a write error.
    if (t.body.size() + n > t.cap) {
      t.overflow = true;
      return 0;
    }
    t.body.append(data, n);
    return n;
  }
};

WebClient::WebClient(WebClientSettings settings) : settings_(settings) {
  EnsureCurlGlobal();
  multi_ = curl_multi_init();
  if (!multi_) LOG_ERROR("WEB: curl_multi_init failed; web requests will fail");
}

// Each easy handle leaves the multi handle before it is cleaned up, and the multi handle goes
// last, as curl requires. Callbacks still waiting are dropped without being called.
WebClient::~WebClient() {
  for (auto& t : transfers_)
    if (multi_ && t->easy) curl_multi_remove_handle(AsMulti(multi_), t->easy);
  transfers_.clear();
  if (multi_) curl_multi_cleanup(AsMulti(multi_));
}

std::size_t WebClient::requestsSent() { return g_requestsSent; }

std::size_t WebClient::inFlight() const { return transfers_.size(); }

bool WebClient::PostForm(std::string_view url, std::span<const FormField> fields, Callback done) {
  auto refuse = [&](std::string why) {
    refused_.push_back({std::move(done), WebResponse{false, 0, {}, std::move(why)}});
    return false;
  };
  if (!IsWebAddress(url)) {
    LOG_WARN("WEB: refused address '{}': only http and https addresses are sent", Shorten(url));
    return refuse("refused address: only http and https addresses are sent");
  }
  if (!multi_) return refuse("web requests are unavailable");

  auto t = std::make_unique<Transfer>();
  t->easy = curl_easy_init();
  if (!t->easy) return refuse("curl_easy_init failed");
  t->cap = settings_.maxBodyBytes;

  std::string form;
  for (const FormField& f : fields) {
    // Escaping keeps separators inside values apart from those of the form: a = "x y" and b =
    // "1&2" become a=x%20y&b=1%262.
    const CurlString name(curl_easy_escape(t->easy, f.name.data(), static_cast<int>(f.name.size())));
    const CurlString value(curl_easy_escape(t->easy, f.value.data(), static_cast<int>(f.value.size())));
    if (!name || !value) return refuse("could not encode the form");
    if (!form.empty()) form += '&';
    form += name.get();
    form += '=';
    form += value.get();
  }

  // The view may lack a terminator; curl copies the string, so this local can end with the call.
  const std::string address(url);
  CURL* e = t->easy;
  t->done = std::move(done);
  curl_easy_setopt(e, CURLOPT_URL, address.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  // IsWebAddress saw just the first address, so redirect targets need their own limit.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, settings_.maxRedirects);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, settings_.connectTimeoutSeconds);
  curl_easy_setopt(e, CURLOPT_TIMEOUT, settings_.totalTimeoutSeconds);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  // The loopback never goes through a proxy.
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
  curl_easy_setopt(e, CURLOPT_USERAGENT, "hunter/1.0");
  // The size must be set first, because COPYPOSTFIELDS copies that many bytes at once.
  curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form.size()));
  curl_easy_setopt(e, CURLOPT_COPYPOSTFIELDS, form.c_str());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText.data());

  if (const CURLMcode rc = curl_multi_add_handle(AsMulti(multi_), e); rc != CURLM_OK) {
    LOG_ERROR("WEB: could not start a request to '{}': {}", Shorten(url), curl_multi_strerror(rc));
    // Takes the callback back out of the transfer, since refuse moves it from done.
    done = std::move(t->done);
    return refuse(curl_multi_strerror(rc));
  }
  transfers_.push_back(std::move(t));
  ++g_requestsSent;
  return true;
}

void WebClient::Poll() {
  // Takes the refusals out first, so one added by a callback below waits for the next Poll.
  std::vector<Finished> finished = std::move(refused_);
  refused_.clear();

  if (multi_ && !transfers_.empty()) {
    int running = 0;
    if (const CURLMcode rc = curl_multi_perform(AsMulti(multi_), &running); rc != CURLM_OK)
      LOG_ERROR("WEB: curl_multi_perform: {}", curl_multi_strerror(rc));
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(AsMulti(multi_), &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      auto it = std::find_if(transfers_.begin(), transfers_.end(),
                             [&](const auto& t) { return t->easy == msg->easy_handle; });
      if (it == transfers_.end()) continue;
      std::unique_ptr<Transfer> t = std::move(*it);
      transfers_.erase(it);
      // Copied before the handle is removed, which invalidates msg.
      const CURLcode result = msg->data.result;
      curl_multi_remove_handle(AsMulti(multi_), t->easy);

      WebResponse r;
      curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &r.status);
      // A 404 reply also lands here, with its body, because curl fails only when the transfer
      // itself breaks. The overflow test precedes curl's own text, which would just speak of a
      // write error.
      if (result == CURLE_OK) {
        r.transportOk = true;
        r.body = std::move(t->body);
      } else if (t->overflow) {
        r.error = "reply larger than " + std::to_string(t->cap) + " bytes";
      } else {
        r.error = t->errorText[0] ? std::string(t->errorText.data()) : curl_easy_strerror(result);
      }
      finished.push_back({std::move(t->done), std::move(r)});
    }
  }

  // Callbacks run last, so one of them may start a new request safely.
  for (auto& f : finished)
    if (f.done) f.done(f.response);
}

}  // namespace engine
