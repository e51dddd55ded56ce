#include <windows.h>

#include "output/text/locale_date_format.h"

namespace calvora {

namespace {

// The strftime conversion of one run of a Windows date picture's letter ("d", "dd",
// "MMM", "yyyy", ...); '#' drops the leading zero in the Windows C library.
std::string Conversion(wchar_t letter, std::size_t count) {
  switch (letter) {
  case L'd':
    return count == 1 ? "%#d" : count == 2 ? "%d" : count == 3 ? "%a" : "%A";
  case L'M':
    return count == 1 ? "%#m" : count == 2 ? "%m" : count == 3 ? "%b" : "%B";
  case L'y':
    return count <= 2 ? "%y" : "%Y";
  default:
    return "";
  }
}

} // namespace

// Windows keeps the user's short date as a picture such as "M/d/yyyy" or "dd.MM.yyyy".
// Quote marks, era marks and letters beyond ASCII, all rare in short dates, are dropped.
std::string LocaleDateFormat() {
  wchar_t picture[80] = L"";
  if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SSHORTDATE, picture, 80) == 0) {
    return "%#m/%#d/%Y";
  }
  const std::wstring_view text(picture);
  std::string format;
  for (std::size_t i = 0; i < text.size();) {
    const wchar_t letter = text[i];
    std::size_t count = 1;
    while (i + count < text.size() && text[i + count] == letter) {
      ++count;
    }
    if (letter == L'd' || letter == L'M' || letter == L'y') {
      format += Conversion(letter, count);
    } else if (letter == L'%') {
      format.append(2 * count, '%');
    } else if (letter != L'\'' && letter != L'g' && letter < 0x80) {
      format.append(count, static_cast<char>(letter));
    }
    i += count;
  }
  return format;
}

} // namespace calvora
