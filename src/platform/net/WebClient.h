// HTTP form posts that never hold up a frame: transfers run in libcurl's multi interface and the
// frame's event stage calls Poll(), which moves them on and delivers finished replies on the main
// thread. The running engine's client: WebClient::current().
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FrameLoop.h"
#include "platform/net/WebResponse.h"

namespace engine {


struct WebClientSettings {
  long connectTimeoutSeconds = 10;
  long totalTimeoutSeconds = 30;
  long maxRedirects = 3;
  std::size_t maxBodyBytes = 64 * 1024;
};

class WebClient final : public EngineSystem {
 public:
  using Callback = std::function<void(const WebResponse&)>;

  explicit WebClient(WebClientSettings settings = {});
  ~WebClient() override;
  WebClient(const WebClient&) = delete;
  WebClient& operator=(const WebClient&) = delete;

  static WebClient& current() { return Running<WebClient>(); }

  // Starts an URL-encoded form POST. Only http and https addresses are sent; anything else is
  // logged and answered with a failed response at the next Poll. Returns whether it was sent.
  bool PostForm(std::string_view url, std::span<const FormField> fields, Callback done);

  // Moves transfers on without waiting and runs the callbacks of finished ones.
  void Poll();
  void EventStage(FrameLoop&) override { Poll(); }

  std::size_t inFlight() const;
  // Requests handed to the network by every client of this process.
  static std::size_t requestsSent();

  const WebClientSettings& settings() const { return settings_; }

 private:
  struct Transfer;
  struct Finished {
    Callback done;
    WebResponse response;
  };

  WebClientSettings settings_;
  void* multi_ = nullptr;  // CURLM*, kept out of this header
  std::vector<std::unique_ptr<Transfer>> transfers_;
  std::vector<Finished> refused_;
};

// True for an address with the http or https scheme that curl can parse.
bool IsWebAddress(std::string_view url);

}  // namespace engine
