// SPDX-License-Identifier: MIT
#include "server/static_files.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

namespace kobaru {

namespace {

struct MediaType {
  std::string_view extension, type;
};

// Extensions are matched exactly and case-sensitively, so ".PNG" or ".jpeg" is not found here and
// mediaTypeOf gives application/octet-stream.
constexpr MediaType kMediaTypes[] = {
    {".html", "text/html; charset=utf-8"},
    {".htm", "text/html; charset=utf-8"},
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

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Walks each segment between slashes, starting past the leading '/', including an empty last one:
// "/a/" yields "a" then "", and "/a/../b" stops false at "..".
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
  // The query is cut off before any check, so "/x?y" is judged as "/x".
  const std::string_view path = target.substr(0, target.find('?'));
  if (path.empty() || path.front() != '/' || path.find('\0') != std::string_view::npos ||
      path.find('\\') != std::string_view::npos || !plainSegments(path))
    return std::nullopt;
  std::error_code error;
  // The root is resolved too, so that the prefix test below compares resolved paths with resolved
  // paths.
  const std::filesystem::path root = std::filesystem::canonical(site, error);
  if (error) return std::nullopt;
  std::filesystem::path file = root / std::filesystem::path(path.substr(1));
  if (path.back() == '/') file /= "index.html";
  // canonical follows links and fails for a path that does not exist, so a missing file names
  // nothing.
  file = std::filesystem::canonical(file, error);
  if (error || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
  // Inside the site, even through a link.
  const auto [end, rest] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  if (end != root.end()) return std::nullopt;
  return file;
}

std::optional<std::filesystem::path> gzipCopyOf(const std::filesystem::path& file) {
  std::filesystem::path copy = file;
  copy += ".gz";
  std::error_code error;
  if (!std::filesystem::is_regular_file(copy, error)) return std::nullopt;
  // A file changed since the build compressed it is given as it is now.
  const auto compressed = std::filesystem::last_write_time(copy, error);
  if (error) return std::nullopt;
  const auto changed = std::filesystem::last_write_time(file, error);
  // Equal times still serve the copy; only a file written after its copy is refused one.
  if (error || compressed < changed) return std::nullopt;
  return copy;
}

bool takesGzip(std::string_view acceptEncoding) {
  std::string_view rest = acceptEncoding;
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    std::string_view coding = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    const auto semicolon = coding.find(';');
    std::string name(trimmed(coding.substr(0, semicolon)));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only the first gzip entry decides; a later one is never looked at.
    if (name != "gzip") continue;
    if (semicolon == std::string_view::npos) return true;
    // Its weight: q=0 refuses it; what cannot be read as one is no refusal.
    const std::string_view parameter = trimmed(coding.substr(semicolon + 1));
    // Only the first parameter after the semicolon is looked at; any that is not a weight leaves
    // gzip taken.
    if (!parameter.starts_with("q=") && !parameter.starts_with("Q=")) return true;
    double weight = 1;
    const std::string_view value = parameter.substr(2);
    // An unreadable weight leaves 1 in place: "q=0.5" gives 0.5, taken; "q=0" gives 0, refused;
    // "q=x" stays 1, taken.
    std::from_chars(value.data(), value.data() + value.size(), weight);
    return weight > 0;
  }
  return false;
}

std::string entityTag(const std::filesystem::path& file) {
  std::error_code error;
  const auto size = std::filesystem::file_size(file, error);
  if (error) return {};
  const auto changed = std::filesystem::last_write_time(file, error);
  if (error) return {};
  std::string tag = "\"";
  const auto hex = [&tag](auto n) {
    // 24 characters hold any 64-bit number in hexadecimal, which needs at most 16.
    char digits[24];
    tag.append(digits, std::to_chars(digits, std::end(digits), n, 16).ptr);
  };
  hex(size);
  tag += '-';
  // The tag is the size and change time in hexadecimal, e.g. a 4096-byte file starts "1000-";
  // either changing gives a new tag.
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
  // "*" counts only as the whole value, not as one entry among tags.
  if (rest == "*") return true;
  // Each tag: W/ for a weak one, then the quoted opaque part, which is all a weak comparison
  // looks at; what is not a tag ends the list.
  while (!rest.empty()) {
    // Dropping W/ lets weak and strong forms of one tag compare equal.
    if (rest.starts_with("W/")) rest.remove_prefix(2);
    if (rest.empty() || rest.front() != '"') return false;
    const auto close = rest.find('"', 1);
    if (close == std::string_view::npos) return false;
    // The comparison includes the quotes, so `tag` must carry them as entityTag writes it.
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
