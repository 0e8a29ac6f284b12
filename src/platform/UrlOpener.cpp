#include "platform/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>

#include "platform/Log.h"

extern char** environ;

namespace engine {

bool SpawnUrlOpener(std::string_view url) {
  // The opener detaches on its own; we do not wait for the browser.
  std::signal(SIGCHLD, SIG_IGN);
  std::string arg(url);
  char opener[] = "xdg-open";
  char* argv[] = {opener, arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    LOG_WARN("APP: could not start xdg-open for '{}': {}", url, std::strerror(rc));
    return false;
  }
  return true;
}

}  // namespace engine
