// A real HTTP server on 127.0.0.1 with an ephemeral port, answering from its own thread.
// Every POST to any path gets the reply set with SetReply; POST /redirect-* paths redirect.
#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LocalHttpServer {
 public:
  struct Reply {
    int status = 200;
    std::string body;
    bool chunked = false;  // no Content-Length: the client cannot know the size in advance
  };
  struct Received {
    std::string method, path, body, contentType;
    httplib::Params form;
  };

  LocalHttpServer() {
    auto answer = [this](const httplib::Request& req, httplib::Response& res) {
      Reply reply;
      {
        std::lock_guard lock(mutex_);
        received_.push_back({req.method, req.path, req.body, req.get_header_value("Content-Type"), req.params});
        reply = reply_;
      }
      res.status = reply.status;
      if (!reply.chunked) {
        res.set_content(reply.body, "application/json");
        return;
      }
      res.set_chunked_content_provider("application/json", [body = reply.body](size_t offset, httplib::DataSink& sink) {
        if (offset < body.size()) {
          const size_t n = std::min<size_t>(4096, body.size() - offset);
          sink.write(body.data() + offset, n);
        } else {
          sink.done();
        }
        return true;
      });
    };
    // Redirects used by the redirect tests: to a path of this server, or to another scheme.
    server_.Post("/redirect-local", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("/config", 302);
    });
    server_.Post("/redirect-file", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("file:///etc/hostname", 302);
    });
    // Routes match in order: the catch-all comes last.
    server_.Post(".*", answer);
    server_.Get("/config", answer);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only reaches a server whose accept loop runs, so wait for it (bounded).
    for (int i = 0; i < 5000 && port_ > 0 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LocalHttpServer() {
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  bool ok() const { return port_ > 0; }
  int port() const { return port_; }
  std::string url(const std::string& path = "/ads") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  void SetReply(Reply r) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(r);
  }
  std::vector<Received> received() const {
    std::lock_guard lock(mutex_);
    return received_;
  }
  std::size_t requestCount() const {
    std::lock_guard lock(mutex_);
    return received_.size();
  }

  // A loopback port that nothing listens on: bound once, then released.
  static int ClosedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    int port = -1;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
      port = ntohs(addr.sin_port);
    ::close(fd);  // never listened: a connection to it is refused
    return port;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = -1;
  mutable std::mutex mutex_;
  Reply reply_;
  std::vector<Received> received_;
};

}  // namespace testsupport
