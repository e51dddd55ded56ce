#pragma once

#include <functional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace calvora::testing {

// The user and group id of "nobody" on Debian.
inline constexpr uid_t NobodyId = 65534;

// Runs `check` with the rights of an ordinary user and returns what it returned. The tests
// often run as root, who may write any file whatever its mode; a permission check can only
// be seen to bite with a user's rights, so as root `check` runs in a child process that
// has become nobody. Files and folders it needs must be open to that user.
inline std::string RunAsOrdinaryUser(const std::function<std::string()>& check) {
  if (::geteuid() != 0) {
    return check();
  }
  int channel[2];
  if (::pipe(channel) != 0) {
    return "pipe failed";
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    std::string result = "cannot become nobody";
    if (::setgid(NobodyId) == 0 && ::setuid(NobodyId) == 0) {
      result = check();
    }
    const ssize_t written = ::write(channel[1], result.data(), result.size());
    ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  ::close(channel[1]);
  std::string result;
  char buffer[4096];
  for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
    result.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return result;
}

} // namespace calvora::testing
