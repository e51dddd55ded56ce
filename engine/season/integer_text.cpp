#include "engine/season/integer_text.h"

#include <cstdint>
#include <limits>
#include <string>

namespace calvora {

std::optional<Integer> ParseInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty())
    return std::nullopt;

  // The magnitude may reach 2^31 for the most negative value, so it is gathered in 64 bits
  // and the digits stop counting as soon as it is out of reach.
  constexpr std::int64_t limit = std::int64_t{std::numeric_limits<Integer>::max()} + 1;
  std::int64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9')
      return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit)
      return std::nullopt;
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value > std::numeric_limits<Integer>::max())
    return std::nullopt;
  return static_cast<Integer>(value);
}

std::string InvalidIntegerMessage(std::string_view text) {
  std::string message = "'";
  message.append(text);
  message.append("' is not a valid integer value");
  return message;
}

} // namespace calvora
