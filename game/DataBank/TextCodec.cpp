/*
 * Decodes file bytes into UTF-16 and converts between UTF-8 and UTF-16, giving nothing at the
 * first malformed sequence. DecodeFileText chooses the path by the leading mark: UTF-8 goes
 * through Utf8ToUtf16, and UTF-16 through Utf16Bytes, which joins byte pairs in the stated order.
 * Both paths apply equally strict checks, so decoded text can always be written back as UTF-8.
 */
#include "game/DataBank/TextCodec.h"

#include <cstdint>

namespace game::DataBank {

namespace {

bool IsSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDFFF; }
bool IsHighSurrogate(char16_t u) { return u >= 0xD800 && u <= 0xDBFF; }
bool IsLowSurrogate(char16_t u) { return u >= 0xDC00 && u <= 0xDFFF; }

// Expects a code point already checked: at most 0x10FFFF and not a surrogate.
void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    // The remaining 20 bits are split ten and ten. U+1F600 leaves 0xF600, whose halves 0x3D and
    // 0x200 give the pair D83D DE00.
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

std::optional<std::u16string> Utf16Bytes(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::u16string units;
  units.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    // Plain char may be signed; without the cast, a byte from 0x80 up would turn negative and
    // spoil the combined unit.
    auto a = static_cast<unsigned char>(bytes[i]);
    auto b = static_cast<unsigned char>(bytes[i + 1]);
    units.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
  }
  // Unpaired surrogates in the file are as damaged as bad UTF-8.
  if (!Utf16ToUtf8(units)) return std::nullopt;
  return units;
}

}  // namespace

std::optional<std::u16string> Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  // Enough for any input, since no UTF-8 sequence yields more units than it has bytes.
  out.reserve(s.size());
  std::size_t i = 0;
  while (i < s.size()) {
    auto b0 = static_cast<unsigned char>(s[i]);
    if (b0 < 0x80) {
      out.push_back(b0);
      ++i;
      continue;
    }
    int extra;
    char32_t c;
    // The smallest value that needs this many bytes. C0 AF decodes to 0x2F, below 0x80, and is
    // refused as an overlong form.
    char32_t min;
    if ((b0 & 0xE0) == 0xC0) {
      extra = 1, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3, c = b0 & 0x07, min = 0x10000;
    } else {
      return std::nullopt;  // a continuation byte or 0xF8..0xFF where a lead belongs
    }
    // i + extra is the index of the last byte needed, so it must lie inside the text before the
    // loop reads it.
    if (i + extra >= s.size()) return std::nullopt;  // cut short
    for (int k = 1; k <= extra; ++k) {
      auto b = static_cast<unsigned char>(s[i + k]);
      if ((b & 0xC0) != 0x80) return std::nullopt;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || IsSurrogate(c)) return std::nullopt;
    AppendUtf16(out, c);
    i += extra + 1;
  }
  return out;
}

std::optional<std::string> Utf16ToUtf8(std::u16string_view s) {
  std::string out;
  // Only a starting size; a single unit can need three bytes.
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    if (IsHighSurrogate(s[i])) {
      if (i + 1 >= s.size() || !IsLowSurrogate(s[i + 1])) return std::nullopt;
      // Reverses the split in AppendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200, which is
      // U+1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (IsLowSurrogate(s[i])) {
      return std::nullopt;
    }
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

std::optional<std::u16string> DecodeFileText(std::string_view bytes) {
  // substr stops at the end of the data, so a file shorter than the mark simply does not match.
  auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
  if (starts("\xEF\xBB\xBF")) return Utf8ToUtf16(bytes.substr(3));
  if (starts("\xFF\xFE")) return Utf16Bytes(bytes.substr(2), false);
  if (starts("\xFE\xFF")) return Utf16Bytes(bytes.substr(2), true);
  return Utf8ToUtf16(bytes);
}

}  // namespace game::DataBank
