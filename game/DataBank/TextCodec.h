#pragma once
// Strict conversions between UTF-8 and UTF-16 code units. State files are
// scrambled unit by unit in UTF-16, so every file passes through here; a text
// that is not well formed is refused, never patched with replacement
// characters, so a damaged file reads as damaged instead of as other text.
#include <optional>
#include <string>
#include <string_view>

namespace game::DataBank {

// UTF-16 code units of a well-formed UTF-8 text; nothing for overlong forms,
// encoded surrogates, values above U+10FFFF or a sequence cut short.
std::optional<std::u16string> Utf8ToUtf16(std::string_view utf8);

// UTF-8 of well-formed UTF-16; nothing when a surrogate is not part of a pair.
std::optional<std::string> Utf16ToUtf8(std::u16string_view utf16);

// The text of a file's bytes: UTF-8, unless a byte-order mark says UTF-8 or
// UTF-16 (either byte order). The mark itself is not part of the text.
std::optional<std::u16string> DecodeFileText(std::string_view bytes);

}  // namespace game::DataBank
