/*
 * Splits text one line at a time, taking each line and its end off the caller's view.
 */
#include "output/text/text_lines.h"

namespace calvora {

std::string_view TakeTextLine(std::string_view& text) {
  const std::size_t end = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, end);
  // A last line with no end takes the rest of the text. A CR followed by LF counts as a single
  // end.
  std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
  if (end != std::string_view::npos && text[end] == '\r' && next < text.size() &&
      text[next] == '\n') {
    ++next;
  }
  text.remove_prefix(next);
  return line;
}

} // namespace calvora
