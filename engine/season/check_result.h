#pragma once

#include <string>
#include <utility>

namespace calvora {

// The outcome of a check that the user can fail: empty message on success. Settings checks
// and file readers and writers share it, so that a front end shows either the same way.
struct TCheckResult {
  bool Ok = true;
  std::string Message;

  static TCheckResult Success() { return {}; }
  static TCheckResult Failure(std::string message) { return {false, std::move(message)}; }
  explicit operator bool() const { return Ok; }
};

} // namespace calvora
