/*
 * Finds programs and runs them as child processes, either with output discarded or with standard
 * output collected into a string. Both ways of running share one launcher, but only spawn records
 * the pid in children_, while capture waits for its own child before returning. stop signals
 * recorded children only, and a finished child stays in the list until reap collects it.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "engine/internal/processes.h"

extern char** environ;

namespace gq::engine {

std::optional<std::string> find_program(const std::string& name) {
  auto runnable = [](const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
  };
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) {
    if (runnable(name)) return name;
    return std::nullopt;
  }
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    // With "/usr/bin:/bin" the first pass has end 8 and tries "/usr/bin", the second starts at 9,
    // finds no colon, takes end 13 and tries "/bin"; start is then 14 and the loop ends.
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (!dir.empty()) {
      std::string full = dir + "/" + name;
      if (runnable(full)) return full;
    }
    start = end + 1;
  }
  return std::nullopt;
}

namespace {

// Starts the program with stdin on /dev/null, stdout on out_fd (or
// /dev/null) and stderr on /dev/null.
int start(const std::vector<std::string>& args, int out_fd) {
  if (args.empty()) return -1;
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  // posix_spawn needs a null-terminated array. The pointers borrow from args, which outlives the
  // call.
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  if (out_fd >= 0) {
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  } else {
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

}  // namespace

int Processes::spawn(const std::vector<std::string>& argv) {
  int pid = start(argv, -1);
  if (pid > 0) children_.push_back(pid);
  return pid;
}

std::optional<std::string> Processes::capture(const std::vector<std::string>& argv) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  // The parent's write end must be closed after this, or read would never reach end of file. The
  // child's copy on descriptor 1 loses the close-on-exec flag, so it survives the exec.
  int pid = start(argv, fds[1]);
  ::close(fds[1]);
  std::string out;
  if (pid > 0) {
    char buf[4096];
    ssize_t n;
    while ((n = ::read(fds[0], buf, sizeof buf)) != 0) {
      if (n < 0) {
        if (errno == EINTR) continue;
        break;
      }
      out.append(buf, static_cast<size_t>(n));
    }
  }
  ::close(fds[0]);
  if (pid <= 0) return std::nullopt;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Death by a signal or a nonzero exit code discards whatever was read.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return out;
}

void Processes::stop(int pid) {
  if (std::find(children_.begin(), children_.end(), pid) != children_.end()) ::kill(pid, SIGTERM);
}

void Processes::reap() {
  // waitpid gives 0 while a child still runs, which keeps it listed. A collected pid or an error
  // such as ECHILD drops the entry.
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](int pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; }),
                  children_.end());
}

Processes::~Processes() { reap(); }

}  // namespace gq::engine
