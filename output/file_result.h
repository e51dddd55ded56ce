#pragma once

#include <string>

namespace calvora {

// The outcome of reading or writing a file: on failure a message naming the file and
// the system's reason.
struct TFileResult {
  bool Ok = true;
  std::string Message;

  static TFileResult Success() { return {}; }
  static TFileResult Failure(std::string message) { return {false, std::move(message)}; }
  explicit operator bool() const { return Ok; }
};

} // namespace calvora
