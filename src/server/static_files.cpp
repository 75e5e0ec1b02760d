// SPDX-License-Identifier: MIT
#include "server/static_files.h"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace kobaru {

namespace {

struct MediaType {
  std::string_view extension, type;
};

constexpr MediaType kMediaTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".wasm", "application/wasm"},
    {".png", "image/png"},
    {".jpg", "image/jpeg"},
    {".svg", "image/svg+xml"},
    {".woff2", "font/woff2"},
    {".wav", "audio/wav"},
    {".txt", "text/plain; charset=utf-8"},
};

bool plainSegments(std::string_view path) {
  std::size_t begin = 1;
  while (begin <= path.size()) {
    const std::size_t end = std::min(path.find('/', begin), path.size());
    const std::string_view segment = path.substr(begin, end - begin);
    if (segment == "." || segment == "..") return false;
    begin = end + 1;
  }
  return true;
}

}  // namespace

std::optional<std::filesystem::path> siteFile(const std::filesystem::path& site,
                                              std::string_view target) {
  const std::string_view path = target.substr(0, target.find('?'));
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string_view::npos ||
      path.find('\\') != std::string_view::npos || !plainSegments(path))
    return std::nullopt;
  std::error_code error;
  const std::filesystem::path root = std::filesystem::canonical(site, error);
  if (error) return std::nullopt;
  std::filesystem::path file = root / std::filesystem::path(path.substr(1));
  if (path.back() == '/') file /= "index.html";
  file = std::filesystem::canonical(file, error);
  if (error || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
  // Inside the site, even through a link.
  const auto [end, rest] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (end != root.end()) return std::nullopt;
  return file;
}

std::string entityTag(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) return {};
  const auto changed = std::filesystem::last_write_time(file, error);
  if (error) return {};
  std::string tag = "\"";
  const auto hex = [&tag](auto n) {
    char digits[24];
    tag.append(digits, std::to_chars(digits, std::end(digits), n, 16).ptr);
  };
  hex(size);
  tag += '-';
  hex(changed.time_since_epoch().count());
  return tag + '"';
}

bool namesTag(std::string_view ifNoneMatch, std::string_view tag) {
  if (tag.empty()) return false;
  std::string_view rest = ifNoneMatch;
  const auto skipSeparators = [&rest] {
    while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == ','))
      rest.remove_prefix(1);
  };
  skipSeparators();
  if (rest == "*") return true;
  // Each tag: W/ for a weak one, then the quoted opaque part, which is all a weak comparison
  // looks at; what is not a tag ends the list.
  while (!rest.empty()) {
    if (rest.starts_with("W/")) rest.remove_prefix(2);
    if (rest.empty() || rest.front() != '"') return false;
    const auto close = rest.find('"', 1);
    if (close == std::string_view::npos) return false;
    if (rest.substr(0, close + 1) == tag) return true;
    rest.remove_prefix(close + 1);
    skipSeparators();
  }
  return false;
}

std::string_view mediaTypeOf(const std::filesystem::path& file) {
  const std::string extension = file.extension().string();
  for (const MediaType& m : kMediaTypes)
    if (m.extension == extension) return m.type;
  return "application/octet-stream";
}

}  // namespace kobaru
