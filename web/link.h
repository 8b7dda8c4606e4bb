// The parts of a link that holds set-ups in its fragment (after "#", which a
// browser never sends to a server): data set files in base64url, names and
// words percent-encoded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zapfel::web {

// RFC 4648's base64url, without padding.
std::string Base64UrlEncoded(std::string_view bytes);
// Nothing for a text that is not base64url (padding "=" at the end is taken).
std::optional<std::string> Base64UrlDecoded(std::string_view text);

// Every byte but letters, digits and "-._~" as %XX.
std::string PercentEncoded(std::string_view bytes);
// %XX as its byte, anything else as it stands; nothing for a "%" without
// two hexadecimal digits.
std::optional<std::string> PercentDecoded(std::string_view text);

}  // namespace zapfel::web
