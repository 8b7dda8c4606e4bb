// Path texts for the window: the file's name and a path shortened to a width.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace zapfel::files {

// The text after the last folder separator, or the whole path without one.
std::string FileNameOnly(std::string_view path);

// Replaces leading folders by "...\" (or ".../" for a path with slashes) until
// the path's width, as measured by `textWidth`, is at most `width`.
std::string ShortenPath(std::string_view path, int width,
                        const std::function<int(std::string_view)>& textWidth);

}  // namespace zapfel::files
