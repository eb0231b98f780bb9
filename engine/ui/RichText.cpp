/*
 * Turns text with inline tags into a list of runs, each with a single style. ParseRichText scans
 * for bracket pairs, passing plain stretches to Parser::Text and tag bodies to Parser::Tag, which
 * updates the State that later runs copy their style from. Text has to be flushed before its
 * following tag is applied, or it would take on the new style. A refused tag leaves both state and
 * runs as they were, and its characters are kept as text.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <optional>

namespace eng::ui {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters for UTF-8 bytes above 127: where char is signed they are negative, which
  // tolower doesn't accept.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  // Quotes come off only as a matching pair; a lone or mismatched quote stays and makes the value
  // fail to parse later.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  return s;
}

std::optional<float> ParseFloat(std::string_view s) {
  s = Trim(s);
  if (s.empty()) return std::nullopt;
  float v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole string must be used up, so "12px" is refused rather than read as 12.
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<int> ParseInt(std::string_view s) {
  s = Trim(s);
  if (s.empty()) return std::nullopt;
  int v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<Color> ParseColor(std::string_view raw) {
  std::string_view s = Unquote(raw);
  if (!s.empty() && s.front() == '#') {
    s.remove_prefix(1);
    if (s.size() != 6 && s.size() != 8) return std::nullopt;
    // Alpha starts at 1 and is replaced only by a fourth pair. "FF8000" gives 1, 128/255 (about
    // 0.5), 0 and alpha 1.
    float ch[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < s.size() / 2; ++i) {
      unsigned v = 0;
      auto [ptr, ec] = std::from_chars(s.data() + i * 2, s.data() + i * 2 + 2, v, 16);
      // Catches a pair such as "1G", where the conversion succeeds after a single digit.
      if (ec != std::errc() || ptr != s.data() + i * 2 + 2) return std::nullopt;
      ch[i] = static_cast<float>(v) / 255.0f;
    }
    return Color(ch[0], ch[1], ch[2], ch[3]);
  }
  std::string name = Lower(s);
  if (name == "black") return Color::black();
  if (name == "white") return Color::white();
  if (name == "red") return Color::red();
  if (name == "green") return Color::green();
  if (name == "blue") return Color::blue();
  if (name == "yellow") return Color(1, 1, 0, 1);
  if (name == "orange") return Color(1, 0.5f, 0, 1);
  if (name == "purple") return Color(0.63f, 0.125f, 0.94f, 1);
  return std::nullopt;
}

struct State {
  float baseSize;
  Color baseColor;
  int boldDepth = 0;
  bool baseBold = false;
  // Colours and sizes are stacks, innermost last, so closing a tag brings back the enclosing
  // value. voffset and noBreak hold one value each: nested openings don't add up, and a single
  // closing tag resets them.
  std::vector<Color> colors;
  std::vector<float> sizes;
  float voffset = 0;
  bool noBreak = false;

  Color color() const { return colors.empty() ? baseColor : colors.back(); }
  float size() const { return sizes.empty() ? baseSize : sizes.back(); }
  bool bold() const { return baseBold || boldDepth > 0; }
};

class Parser {
 public:
  Parser(float fontSize, Color color, bool bold) {
    st_.baseSize = fontSize;
    st_.baseColor = color;
    st_.baseBold = bold;
  }

  void Text(std::string_view s) {
    if (s.empty()) return;
    if (!runs_.empty()) {
      TextRun& last = runs_.back();
      // Extends the last run when the style is unchanged, so a flush before a refused tag causes
      // no split. A sprite run is never extended.
      if (!last.isSprite && last.color == st_.color() && last.size == st_.size() && last.bold == st_.bold() &&
          last.voffset == st_.voffset && last.noBreak == st_.noBreak) {
        last.text.append(s);
        return;
      }
    }
    TextRun r = Styled();
    r.text = std::string(s);
    runs_.push_back(std::move(r));
  }

  // True when the tag is one of ours and was applied; otherwise nothing changed.
  bool Tag(std::string_view body) {
    // "< b >" is someone's prose, not a tag.
    if (body.empty() || std::isspace(static_cast<unsigned char>(body.front()))) return false;
    body = Trim(body);
    if (body.front() == '/') return Close(Lower(Trim(body.substr(1))));
    std::size_t eq = body.find('=');
    std::size_t sp = body.find_first_of(" \t");
    // npos is the largest value, so min picks whichever separator exists. For "color=red" the name
    // ends at 5 and rest is "=red".
    std::size_t nameEnd = std::min(eq, sp);
    std::string name = Lower(body.substr(0, nameEnd));
    std::string_view rest = nameEnd == std::string_view::npos ? std::string_view{} : body.substr(nameEnd);
    if (name == "b" && rest.empty()) {
      ++st_.boldDepth;
      return true;
    }
    if (name == "nobr" && rest.empty()) {
      st_.noBreak = true;
      return true;
    }
    if (name == "sprite") return Sprite(rest);
    // Also refuses a blank before the '=', as in "size =20". Sprite is handled earlier and trims
    // rest, so it allows one.
    if (eq != nameEnd) return false;  // the others all take a value
    // With no '=' at all, eq + 1 wraps to 0 and value is the whole body; the bare names "color",
    // "size" and "voffset" then fail to parse and are refused.
    std::string_view value = body.substr(eq + 1);
    if (name == "color") {
      auto c = ParseColor(value);
      if (!c) return false;
      st_.colors.push_back(*c);
      return true;
    }
    if (name == "size") {
      value = Unquote(value);
      std::optional<float> v;
      bool percent = !value.empty() && value.back() == '%';
      v = ParseFloat(percent ? value.substr(0, value.size() - 1) : value);
      if (!v || *v < 0) return false;
      // Percentages refer to the base size, not the enclosing one: with base 20, 150% gives 30,
      // and 50% nested inside it gives 10, not 15.
      st_.sizes.push_back(percent ? st_.baseSize * *v / 100.0f : *v);
      return true;
    }
    if (name == "voffset") {
      value = Unquote(value);
      std::string lv = Lower(value);
      bool em = lv.size() >= 2 && lv.substr(lv.size() - 2) == "em";
      auto v = ParseFloat(em ? value.substr(0, value.size() - 2) : value);
      if (!v) return false;
      // An em is fixed at the size in force when the tag is read: at size 20, "0.5em" gives 10,
      // and a later size tag doesn't rescale it.
      st_.voffset = em ? *v * st_.size() : *v;
      return true;
    }
    return false;
  }

  std::vector<TextRun> Take() { return std::move(runs_); }

 private:
  TextRun Styled() const {
    TextRun r;
    r.color = st_.color();
    r.size = st_.size();
    r.bold = st_.bold();
    r.voffset = st_.voffset;
    r.noBreak = st_.noBreak;
    return r;
  }

  bool Close(const std::string& name) {
    if (name == "b") {
      // The depth stops at 0, so a stray closing tag can't cancel a later opening one. Bold set
      // through baseBold can't be closed at all.
      if (st_.boldDepth > 0) --st_.boldDepth;
    } else if (name == "color") {
      if (!st_.colors.empty()) st_.colors.pop_back();
    } else if (name == "size") {
      if (!st_.sizes.empty()) st_.sizes.pop_back();
    } else if (name == "voffset") {
      st_.voffset = 0;
    } else if (name == "nobr") {
      st_.noBreak = false;
    } else {
      return false;
    }
    return true;
  }

  // rest is everything after "sprite": either "=N", or "=\"Asset\"" followed by
  // attributes of which "index=N" is the one read.
  bool Sprite(std::string_view rest) {
    rest = Trim(rest);
    if (rest.empty() || rest.front() != '=') return false;
    rest = Trim(rest.substr(1));
    // Built aside and pushed only at the end, so each refusal on the way leaves runs_ untouched,
    // as Tag promises.
    TextRun r = Styled();
    r.isSprite = true;
    // Sprites keep their own colours; only the alpha follows the text.
    r.color = Color(1, 1, 1, st_.color().a);
    if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
      std::size_t close = rest.find(rest.front(), 1);
      if (close == std::string_view::npos) return false;
      r.spriteAsset = std::string(rest.substr(1, close - 1));
      if (r.spriteAsset.empty()) return false;
      std::string_view attrs = Trim(rest.substr(close + 1));
      // Takes one blank-separated attribute per pass. For "Icons" in quotes followed by index=3,
      // the asset is Icons and the index 3; without an index it stays 0. An attribute with another
      // key refuses the whole tag.
      while (!attrs.empty()) {
        std::size_t end = attrs.find_first_of(" \t");
        std::string_view attr = attrs.substr(0, end);
        std::size_t aeq = attr.find('=');
        if (aeq == std::string_view::npos) return false;
        std::string key = Lower(attr.substr(0, aeq));
        if (key == "index") {
          auto idx = ParseInt(Unquote(attr.substr(aeq + 1)));
          if (!idx || *idx < 0) return false;
          r.spriteIndex = *idx;
        } else {
          return false;
        }
        attrs = end == std::string_view::npos ? std::string_view{} : Trim(attrs.substr(end));
      }
    } else {
      auto idx = ParseInt(rest);
      if (!idx || *idx < 0) return false;
      r.spriteIndex = *idx;
    }
    runs_.push_back(std::move(r));
    return true;
  }

  State st_;
  std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, float fontSize, Color color, bool bold) {
  Parser p(fontSize, color, bold);
  std::size_t i = 0, plainStart = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      // The first '>' ends the tag even inside quotes, so a sprite asset name can't contain one.
      std::size_t close = text.find('>', i + 1);
      // A second '<' before the '>' means this one opens no tag.
      std::size_t nextOpen = text.find('<', i + 1);
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
        // The text before belongs to the style before the tag. Flushing it is
        // harmless when the tag turns out to be plain text: equal styles merge.
        p.Text(text.substr(plainStart, i - plainStart));
        // If the tag is refused, its '<' begins the next plain stretch. In "a<b>c", "a" is flushed
        // at i = 1, the tag is applied, and both i and plainStart become 4, where "c" starts.
        plainStart = i;
        if (p.Tag(text.substr(i + 1, close - i - 1))) {
          i = close + 1;
          plainStart = i;
          continue;
        }
      }
    }
    // After a refused tag the scan moves on by one character only.
    ++i;
  }
  // Flushes the tail. When the text ends with an applied tag, plainStart equals the length and
  // Text ignores the empty piece.
  p.Text(text.substr(plainStart));
  return p.Take();
}

std::string PlainText(const std::vector<TextRun>& runs) {
  std::string out;
  for (auto& r : runs) out += r.text;
  return out;
}

}  // namespace eng::ui
