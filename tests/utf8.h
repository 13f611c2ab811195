// The program's texts, in its code page, as UTF-8 for a reader: with the C
// library's iconv, or Windows's own conversions.
#ifndef TESTS_UTF8_H
#define TESTS_UTF8_H

#include <string>

#include "expected_run.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <iconv.h>
#endif

#ifndef _WIN32
// `bytes` converted from the character set `from` (as iconv names it) to
// UTF-8, or "" when they are no text in it or iconv knows no `from`.
inline std::string ToUtf8(const std::string& bytes, const std::string& from) {
  iconv_t convert = iconv_open("UTF-8", from.c_str());
  if (convert == reinterpret_cast<iconv_t>(-1)) {
    return {};
  }
  std::string in = bytes;
  std::string out(bytes.size() * 4, '\0');
  char* in_at = in.data();
  std::size_t in_left = in.size();
  char* out_at = out.data();
  std::size_t out_left = out.size();
  const std::size_t converted = iconv(convert, &in_at, &in_left, &out_at, &out_left);
  iconv_close(convert);
  if (converted == static_cast<std::size_t>(-1)) {
    return {};
  }
  out.resize(out.size() - out_left);
  return out;
}
#endif

// `bytes` of code page kCodePage in UTF-8, or "" when they are no text in it.
inline std::string CodePageToUtf8(const std::string& bytes) {
  if (bytes.empty()) {
    return {};
  }
#ifdef _WIN32
  const int size = static_cast<int>(bytes.size());
  const int wide_size =
      MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
  if (wide_size <= 0) {
    return {};
  }
  std::wstring wide(static_cast<std::size_t>(wide_size), L'\0');
  MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), wide_size);
  const int out_size =
      WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(out_size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), wide_size, out.data(), out_size, nullptr, nullptr);
  return out;
#else
  return ToUtf8(bytes, "CP" + std::to_string(kCodePage));
#endif
}

#endif  // TESTS_UTF8_H
