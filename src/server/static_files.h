// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace kobaru {

// The regular file of the site a request's path names ("/" is index.html), or nothing: a path
// that is not absolute, holds a NUL, a backslash, a "." or ".." segment or a query, or leads out
// of the site (through a link too) names none.
std::optional<std::filesystem::path> siteFile(const std::filesystem::path& site,
                                              std::string_view target);
// The media type the pages need for a file, by its extension.
std::string_view mediaTypeOf(const std::filesystem::path& file);
// The copy of a file that the site's build compressed (FILE.gz beside it), if there is one as new
// as the file.
std::optional<std::filesystem::path> gzipCopyOf(const std::filesystem::path& file);
// Whether a request's Accept-Encoding takes gzip (named, and not refused with q=0).
bool takesGzip(std::string_view acceptEncoding);
// The entity tag of a file as it is now (its size and time of last change), by which a browser
// asks whether the copy it keeps is still the file; empty when the file cannot be read.
std::string entityTag(const std::filesystem::path& file);
// Whether the value of a request's If-None-Match names `tag` (compared weakly, as for that
// field), or is "*": the browser's copy is the file as it is.
bool namesTag(std::string_view ifNoneMatch, std::string_view tag);

}  // namespace kobaru
