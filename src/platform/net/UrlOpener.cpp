#include "platform/net/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Log.h"

extern char** environ;

namespace engine {

namespace {
// Openers hand the address to the browser and exit; they are reaped on the next call, never
// waited for, and the process-wide SIGCHLD disposition is left alone.
std::vector<pid_t>& openers() {
  static std::vector<pid_t> pids;
  return pids;
}

void ReapFinishedOpeners() {
  auto& pids = openers();
  for (std::size_t i = 0; i < pids.size();) {
    int status = 0;
    if (waitpid(pids[i], &status, WNOHANG) != 0)
      pids.erase(pids.begin() + std::ptrdiff_t(i));
    else
      ++i;
  }
}
}  // namespace

bool SpawnUrlOpener(std::string_view url) {
  ReapFinishedOpeners();
  std::string arg(url);
  char opener[] = "xdg-open";
  char* argv[] = {opener, arg.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ);
  if (rc != 0) {
    LOG_WARN("APP: could not start xdg-open for '{}': {}", Escaped(url), std::strerror(rc));
    return false;
  }
  openers().push_back(pid);
  return true;
}

}  // namespace engine
