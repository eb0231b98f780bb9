#include "tests/Architecture/SourceRules.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace arch {

std::string Finding::ToString() const {
  return file + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + message;
}

namespace {

constexpr std::string_view kProcessWide = "game/Common/ProcessWide.h";
constexpr std::string_view kLayersFile = "game/Layers.txt";

bool In(std::string_view s, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), s) != set.end();
}
bool IsIdentStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool IsIdentChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

// End of the identifier starting at i.
size_t IdentEnd(std::string_view s, size_t i) {
  while (i < s.size() && IsIdentChar(s[i])) ++i;
  return i;
}

// End of the number starting at i, digit separators and exponent signs
// included, so 1'000 is not read as the start of a character literal.
size_t NumberEnd(std::string_view s, size_t i) {
  ++i;
  while (i < s.size()) {
    const char c = s[i];
    if (IsIdentChar(c) || c == '.') {
      ++i;
    } else if (c == '\'' && i + 1 < s.size() && IsIdentChar(s[i + 1])) {
      ++i;
    } else if ((c == '+' || c == '-') && In(std::string_view(&s[i - 1], 1), {"e", "E", "p", "P"})) {
      ++i;
    } else {
      break;
    }
  }
  return i;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Source files under root/top, as sorted root-relative paths.
std::vector<std::string> SourcesUnder(const fs::path& root, const std::string& top) {
  std::vector<std::string> files;
  std::error_code ec;
  if (!fs::is_directory(root / top, ec)) return files;
  for (const auto& entry : fs::recursive_directory_iterator(root / top, ec)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && In(ext, {".h", ".hh", ".hpp", ".inl", ".ipp", ".cc", ".cpp", ".cxx"})) {
      files.push_back(entry.path().lexically_relative(root).generic_string());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Path components of a '/'-separated relative path.
std::vector<std::string> Parts(const std::string& path) {
  std::vector<std::string> parts;
  for (const auto& p : fs::path(path)) parts.push_back(p.string());
  return parts;
}

void SortFindings(std::vector<Finding>& findings) {
  std::sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
    return std::tie(a.file, a.line, a.message) < std::tie(b.file, b.line, b.message);
  });
}

// ---------------------------------------------------------------- layering

struct Floors {
  std::map<std::string, int> rank;  // folder name -> floor, 0 is the ground
};

Floors ReadFloors(const fs::path& root, std::vector<Finding>& out) {
  Floors floors;
  if (!fs::is_regular_file(root / kLayersFile)) {
    out.push_back({std::string(kLayersFile), 0, "missing: it gives the order of game/'s folders"});
    return floors;
  }
  std::istringstream lines(ReadText(root / kLayersFile));
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    line = line.substr(0, line.find('#'));
    const size_t from = line.find_first_not_of(" \t\r");
    if (from == std::string::npos) continue;
    const std::string name = line.substr(from, line.find_last_not_of(" \t\r") + 1 - from);
    if (name.find_first_of(" \t/\\") != std::string::npos) {
      out.push_back({std::string(kLayersFile), number, "'" + name + "' is not a folder name"});
    } else if (!floors.rank.emplace(name, static_cast<int>(floors.rank.size())).second) {
      out.push_back({std::string(kLayersFile), number, "'" + name + "' is listed twice"});
    }
  }
  return floors;
}

struct Include {
  int line;
  char delimiter;  // '"' or '<'
  std::string spelled;
};

std::vector<Include> IncludesOf(const std::string& text) {
  std::vector<Include> includes;
  std::istringstream lines(StripSource(text, true));
  std::string s;
  for (int number = 1; std::getline(lines, s); ++number) {
    size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos || s[i] != '#') continue;
    i = s.find_first_not_of(" \t", i + 1);
    if (i == std::string::npos || s.compare(i, 7, "include") != 0 || IdentEnd(s, i) != i + 7) continue;
    i = s.find_first_not_of(" \t", i + 7);
    if (i == std::string::npos || (s[i] != '"' && s[i] != '<')) continue;  // a macro include: not followed
    const size_t close = s.find(s[i] == '"' ? '"' : '>', i + 1);
    if (close == std::string::npos) continue;
    includes.push_back({number, s[i], s.substr(i + 1, close - i - 1)});
  }
  return includes;
}

// The root-relative path an include names, as the compiler finds it with the
// include root at the repository root: a quoted one beside the including file
// first. Empty when it names something outside the repository.
std::string Resolve(const fs::path& root, const std::string& file, const Include& inc) {
  const fs::path beside = (fs::path(file).parent_path() / inc.spelled).lexically_normal();
  const fs::path rooted = fs::path(inc.spelled).lexically_normal();
  const bool escapes = !beside.empty() && *beside.begin() == "..";
  if (inc.delimiter == '"' && !escapes && fs::exists(root / beside)) return beside.generic_string();
  // A rooted path counts even when the file is gone: the intent is the fault.
  const std::string top = rooted.empty() ? std::string() : rooted.begin()->string();
  if (In(top, {"game", "engine", "kit"})) return rooted.generic_string();
  if (inc.delimiter == '"' && fs::exists(root / rooted)) return rooted.generic_string();
  if (inc.delimiter == '"' && !escapes && inc.spelled.starts_with(".")) return beside.generic_string();
  return {};
}

// The finding for one include of `file` (a file under engine/, kit/ or game/),
// or an empty message when it is allowed.
std::string JudgeInclude(const Floors& floors, const std::string& file, const std::string& target) {
  const std::vector<std::string> from = Parts(file);
  const std::vector<std::string> to = Parts(target);
  if (from[0] == "engine") {
    return In(to[0], {"game", "kit"}) ? "engine/ may not include " + to[0] + "/" : "";
  }
  if (from[0] == "kit") return to[0] == "game" ? "kit/ may not include game/" : "";
  if (from.size() < 3) return "";  // a file directly in game/ is reported on its own
  const auto floor = floors.rank.find(from[1]);
  if (floor == floors.rank.end()) return "";  // its folder is reported as unlisted
  if (to[0] == "game") {
    if (to.size() < 3) return target + " is in no floor's folder";
    const auto other = floors.rank.find(to[1]);
    if (other == floors.rank.end()) return "";  // reported as unlisted; placed once listed
    return other->second > floor->second ? to[1] + " is above " + from[1] : "";
  }
  if (floor->second == 0 && to[0] != "engine") return from[1] + " is the ground floor: it may include only engine/";
  return In(to[0], {"engine", "kit"}) ? "" : "game/ may include only game/, engine/ and kit/";
}

// ------------------------------------------------------------ static state
//
// A token scanner, not a parser: braces are tracked with a stack that knows
// what opened each one, and only declarations at namespace or class scope and
// `static`/`thread_local` inside code are looked at. Everything else in code
// (statements, expressions, lambdas) is skipped over by brace depth alone.

struct Token {
  std::string text;
  int line = 0;
  bool literal = false;  // a string or character literal, reduced to its quotes
};
using Tokens = std::vector<Token>;

// A brace group that closed inside a declaration stands in it as one token:
// "{}" for an initializer, "{class}" for a class or enum body.
constexpr std::string_view kInit = "{}";
constexpr std::string_view kBody = "{class}";
constexpr std::string_view kBodyType = "__class_body__";  // what a class body becomes in a variable's type

bool IsIdent(const std::string& s) { return !s.empty() && IsIdentStart(s[0]); }
bool IsBuiltinType(const std::string& s) {
  return In(s, {"void", "bool", "char", "wchar_t", "char8_t", "char16_t", "char32_t", "short", "int", "long",
                "float", "double", "signed", "unsigned", "auto", "const", "volatile"});
}

Tokens Tokenize(std::string_view s) {
  Tokens tokens;
  int line = 1;
  for (size_t i = 0; i < s.size();) {
    const char c = s[i];
    if (std::isspace(static_cast<unsigned char>(c))) {
      line += c == '\n';
      ++i;
      continue;
    }
    size_t end = i + 1;
    if (c == '"' || c == '\'') {  // stripped literals hold only blanks up to their closing quote
      end = std::min(s.find(c, i + 1), s.size() - 1) + 1;
      tokens.push_back({std::string(2, c), line, true});
      line += static_cast<int>(std::count(s.begin() + i, s.begin() + end, '\n'));
      i = end;
      continue;
    }
    if (IsDigit(c) || (c == '.' && i + 1 < s.size() && IsDigit(s[i + 1]))) {
      end = NumberEnd(s, i);
    } else if (IsIdentStart(c)) {
      end = IdentEnd(s, i);
    } else {
      // '>>' stays two tokens so template argument lists close; compound
      // assignments are one so `operator+=` shows no '='.
      for (std::string_view p : {"<<=", ">>=", "<=>", "...", "::", "->", "==", "!=", "<=", ">=", "&&", "||", "+=",
                                 "-=", "*=", "/=", "%=", "&=", "|=", "^="}) {
        if (s.substr(i, p.size()) == p) {
          end = i + p.size();
          break;
        }
      }
    }
    tokens.push_back({std::string(s.substr(i, end - i)), line});
    i = end;
  }
  return tokens;
}

// Index just past the group that t[open] opens: ( [ { or <.
size_t GroupEnd(const Tokens& t, size_t open) {
  const std::string& o = t[open].text;
  const std::string c = o == "(" ? ")" : o == "[" ? "]" : o == "{" ? "}" : ">";
  int depth = 0;
  for (size_t k = open; k < t.size(); ++k) {
    if (o == "<" && k > open && t[k].text == "(") {
      k = GroupEnd(t, k) - 1;  // a '>' in parentheses does not close template arguments
    } else if (t[k].text == o) {
      ++depth;
    } else if (t[k].text == c && --depth == 0) {
      return k + 1;
    }
  }
  return t.size();
}

// The declaration without what never decides storage: leading template
// heads, [[attributes]], alignas(...) and the like, the "C" of extern "C".
Tokens Undecorated(const Tokens& d) {
  Tokens out;
  size_t k = 0;
  while (k + 1 < d.size() && d[k].text == "template" && d[k + 1].text == "<") k = GroupEnd(d, k + 1);
  for (; k < d.size(); ++k) {
    const std::string& s = d[k].text;
    const bool opensParen = k + 1 < d.size() && d[k + 1].text == "(";
    if (s == "[" && k + 1 < d.size() && d[k + 1].text == "[") {
      k = GroupEnd(d, k) - 1;
    } else if (opensParen && In(s, {"alignas", "__attribute__", "__declspec"})) {
      k = GroupEnd(d, k + 1) - 1;
    } else if (!(d[k].literal && !out.empty() && out.back().text == "extern")) {
      out.push_back(d[k]);
    }
  }
  return out;
}

// Whether `what` stands in t outside parentheses and brackets (and is not the
// name of an operator function).
bool HasTopLevel(const Tokens& t, std::string_view what) {
  int depth = 0;
  for (size_t k = 0; k < t.size(); ++k) {
    const std::string& s = t[k].text;
    if (s == "(" || s == "[") {
      ++depth;
    } else if (s == ")" || s == "]") {
      --depth;
    } else if (depth == 0 && s == what && !(k > 0 && t[k - 1].text == "operator")) {
      return true;
    }
  }
  return false;
}

// Whether a '{' after these tokens opens a function body.
bool OpensFunctionBody(const Tokens& head) {
  if (head.empty() || HasTopLevel(head, "=")) return false;
  if (HasTopLevel(head, "->") || HasTopLevel(head, "requires")) return true;  // trailing return, constraint
  return In(head.back().text, {")", "const", "noexcept", "override", "final", "&", "&&", "volatile", "try", kInit});
}

// Whether the declaration's first class-key comes before any parenthesis:
// the '{' that follows opens that class's (or enum's) body.
const Token* ClassKey(const Tokens& head) {
  for (const Token& t : head) {
    if (t.text == "(") return nullptr;
    if (In(t.text, {"class", "struct", "union", "enum"})) return &t;
  }
  return nullptr;
}

// `struct X {...} x` becomes `__class_body__ x`; `struct X* p` becomes `X* p`.
void CollapseClassKey(Tokens& t) {
  for (size_t k = 0; k < t.size() && t[k].text != "("; ++k) {
    if (!In(t[k].text, {"class", "struct", "union", "enum"})) continue;
    const auto body = std::find_if(t.begin() + k, t.end(), [](const Token& x) { return x.text == kBody; });
    if (body != t.end()) {
      t.erase(t.begin() + k + 1, body + 1);
      t[k].text = kBodyType;
    } else {
      const bool scoped = t[k].text == "enum" && k + 1 < t.size() && In(t[k + 1].text, {"class", "struct"});
      t.erase(t.begin() + k, t.begin() + k + (scoped ? 2 : 1));
    }
    return;
  }
}

// Whether an object declared with these tokens before its name is const: the
// last of its pointer levels must be, so `const char* p` is not and
// `const char* const p` is. Template arguments do not count.
bool ConstObject(const Tokens& t, size_t nameAt) {
  int angle = 0;
  bool isConst = false;
  for (size_t k = 0; k < nameAt; ++k) {
    const std::string& s = t[k].text;
    if (s == "<") {
      ++angle;
    } else if (s == ">" && angle > 0) {
      --angle;
    } else if (angle == 0 && s == "*") {
      isConst = false;
    } else if (angle == 0 && s == "const") {
      isConst = true;
    }
  }
  return isConst;
}

enum class Scope { Namespace, Class, Code };
enum class Item { Parameter, Expression, Unclear };

// Reads one comma-separated entry of the parentheses after a declarator's name.
Item ReadItem(const Tokens& t, size_t from, size_t to) {
  if (from >= to) return Item::Unclear;
  const std::string& first = t[from].text;
  if (IsBuiltinType(first) || In(first, {"struct", "class", "enum", "union", "typename", "decltype"})) {
    return Item::Parameter;
  }
  if (t[from].literal || IsDigit(first[0]) ||
      In(first, {"-", "+", "!", "~", "&", "*", "(", "[", kInit, "this", "true", "false", "nullptr", "sizeof", "new"})) {
    return Item::Expression;
  }
  for (size_t k = from; k < to; ++k) {
    const std::string& s = t[k].text;
    const bool afterName = k > from && (IsIdent(t[k - 1].text) || t[k - 1].text == ">");
    if (s == "<" && k > from && IsIdent(t[k - 1].text)) {
      k = std::min(GroupEnd(t, k), to) - 1;  // template arguments belong to the name
    } else if (s == "=" || s == "...") {
      return Item::Parameter;  // a default argument, a pack
    } else if (afterName && IsIdent(s)) {
      return Item::Parameter;  // `Foo name`, `unsigned int`
    } else if (afterName && In(s, {"*", "&", "&&"})) {
      return Item::Parameter;  // `Foo*`, `Foo& name`: read as a declaration, as the compiler does
    } else if (afterName && s == "(") {
      // `Bar()` is a function type to the compiler (the most vexing parse); `bar(x)` is a call.
      return k + 1 < to && In(t[k + 1].text, {")", "*"}) ? Item::Parameter : Item::Expression;
    } else if (t[k].literal || IsDigit(s[0]) ||
               In(s, {".", "->", "+", "-", "/", "%", "?", "|", "^", "==", "!=", "||", kInit})) {
      return Item::Expression;
    }
  }
  return Item::Unclear;
}

// Whether the parentheses at t[open], after a declarator's name, hold a
// function's parameters rather than a variable's constructor arguments. An
// entry that could be either (a bare name: `Foo x(bar)`) depends on whether
// it names a type, which a scanner cannot know: at namespace scope it is read
// as a parameter (functions with unnamed class-type parameters are common
// there), in code as an argument (a `static` there is always a variable).
bool ParamsInside(const Tokens& t, size_t open, Scope where) {
  const size_t close = GroupEnd(t, open) - 1;
  if (close == open + 1) return true;  // `Foo x();` declares a function
  bool param = false;
  int depth = 0;
  for (size_t k = open + 1, from = k; k <= close && k < t.size(); ++k) {
    const std::string& s = t[k].text;
    if (k == close || (depth == 0 && s == ",")) {
      const Item item = ReadItem(t, from, k);
      if (item == Item::Expression) return false;
      param = param || item == Item::Parameter;
      from = k + 1;
    } else if (In(s, {"(", "[", "<"})) {
      ++depth;
    } else if (In(s, {")", "]", ">"})) {
      --depth;
    }
  }
  return param || where == Scope::Namespace;
}

struct Declared {
  std::string name;  // empty when the declaration is not of a variable
  int line = 0;
  bool constant = false;
  bool closure = false;  // `auto f = [...]...`: a lambda, not state
  size_t first = 0, end = 0;  // where the name starts and the declarator ends
};

// Whether t[open] starts a parenthesised declarator, as in `void (*fp)(int)`
// or `void (Foo::*method)()`, rather than the arguments of `Foo x(*p)`: a
// pointer or reference opens it, and only the type comes before it.
bool GroupedDeclarator(const Tokens& t, size_t open) {
  size_t j = open + 1;
  while (j + 1 < t.size() && IsIdent(t[j].text) && t[j + 1].text == "::") j += 2;  // Foo::*
  if (j >= t.size() || !In(t[j].text, {"*", "&", "&&"}) || open == 0) return false;
  const std::string& prev = t[open - 1].text;
  if (IsBuiltinType(prev) || In(prev, {"*", "&", "&&", ">"})) return true;
  // A lone name before it is the type (`Handler (*fp)`); a name after a type is the declarator's (`Foo x(*p)`).
  return IsIdent(prev) && (open < 2 || In(t[open - 2].text, {"::", "const", "volatile", "typename"}));
}

// Finds the first declarator of a declaration stripped of its specifiers.
Declared FirstDeclarator(const Tokens& t, Scope where) {
  // The declarator ends at the first of ( = {} [ , : outside template
  // arguments, or inside the parentheses of `void (*fp)(int)`.
  size_t end = t.size();
  int angle = 0;
  for (size_t k = 0; k < t.size() && end == t.size(); ++k) {
    const std::string& s = t[k].text;
    const bool typeParen = s == "(" && k > 0 && In(t[k - 1].text, {"decltype", "sizeof", "alignof", "noexcept"});
    if (s == "operator") return {};
    if (s == "<") {
      ++angle;
    } else if (s == ">" && angle > 0) {
      --angle;
    } else if (s == "(" && (angle > 0 || typeParen)) {
      k = GroupEnd(t, k) - 1;
    } else if (angle == 0 && s == "(" && GroupedDeclarator(t, k)) {
      // A parenthesised declarator: a pointer to a function or an array.
      const size_t close = GroupEnd(t, k) - 1;
      size_t name = close;
      for (size_t j = k + 1; j < close; ++j) {
        if (t[j].text == "(" || t[j].text == "[") break;
        if (IsIdent(t[j].text) && t[j].text != "const") name = j;
      }
      const bool function = name + 1 < close && t[name + 1].text == "(";  // returns a function pointer
      if (name == close || function) return {};
      return {t[name].text, t[name].line, ConstObject(t, name), false};
    } else if (angle == 0 && In(s, {"(", "=", kInit, "[", ",", ":"})) {
      end = k;
    }
  }
  // The name: a possibly qualified identifier just before the end.
  if (end == 0 || !IsIdent(t[end - 1].text) || IsBuiltinType(t[end - 1].text)) return {};
  size_t first = end - 1;
  while (first >= 2 && t[first - 1].text == "::") {
    size_t q = first - 2;
    if (t[q].text == ">") {  // back over the template arguments of Foo<T>::
      for (int depth = 0; q > 0; --q) {
        depth += t[q].text == ">" ? 1 : t[q].text == "<" ? -1 : 0;
        if (depth == 0) break;
      }
      if (q-- == 0) break;
    }
    if (!IsIdent(t[q].text)) break;
    first = q;
  }
  if (first > 0 && t[first - 1].text == "~") return {};  // a destructor
  // Something before the name must be its type; without one this is a
  // constructor, a macro call or a deduction guide.
  if (std::none_of(t.begin(), t.begin() + first, [](const Token& x) { return IsIdent(x.text); })) return {};
  if (end < t.size() && t[end].text == "(" && (where == Scope::Class || ParamsInside(t, end, where))) return {};
  Declared d;
  for (size_t k = first; k < end; ++k) d.name += t[k].text;
  d.line = t[end - 1].line;
  d.constant = ConstObject(t, first);
  const bool onlyAuto = std::all_of(t.begin(), t.begin() + first,
                                    [](const Token& x) { return In(x.text, {"auto", "const", "&", "&&"}); });
  d.closure = onlyAuto && end + 1 < t.size() && t[end].text == "=" && t[end + 1].text == "[";
  d.first = first;
  d.end = end;
  return d;
}

// The declarators after the first, as in `int a = 1, *b, c{2};`: each is
// pointer operators and a name sharing the first one's type. Stops at
// anything else. In initializers a '<' right after a name is taken to open
// template arguments, so `= a < b, c = 1` hides c (and `= Make<A, B>()` hides nothing).
std::vector<Declared> LaterDeclarators(const Tokens& t, const Declared& head) {
  // The shared type: up to the first's own pointer operators.
  size_t typeEnd = head.first;
  while (typeEnd > 0 && In(t[typeEnd - 1].text, {"*", "&", "&&", "const", "volatile"})) --typeEnd;
  while (typeEnd < head.first && In(t[typeEnd].text, {"const", "volatile"})) ++typeEnd;
  std::vector<Declared> later;
  int depth = 0;
  int angle = 0;
  for (size_t k = head.end; k < t.size(); ++k) {
    const std::string& s = t[k].text;
    depth += In(s, {"(", "["}) ? 1 : In(s, {")", "]"}) ? -1 : 0;
    if (s == "<" && IsIdent(t[k - 1].text)) ++angle;
    if (s == ">" && angle > 0) --angle;
    if (depth != 0 || angle != 0 || s != ",") continue;
    Tokens own(t.begin(), t.begin() + typeEnd);
    size_t name = k + 1;
    for (; name < t.size() && In(t[name].text, {"*", "&", "&&", "const", "volatile"}); ++name) own.push_back(t[name]);
    const bool named = name < t.size() && IsIdent(t[name].text) && !IsBuiltinType(t[name].text);
    if (!named || (name + 1 < t.size() && !In(t[name + 1].text, {"=", kInit, "[", "(", ","}))) break;
    later.push_back({t[name].text, t[name].line, ConstObject(own, own.size()), false});
    k = name;
  }
  return later;
}

class StaticScanner {
 public:
  StaticScanner(std::string file, Tokens tokens) : file_(std::move(file)), t_(std::move(tokens)) {}

  std::vector<Finding> Run() {
    levels_.push_back({Scope::Namespace, {}, Closes::Declaration});
    for (size_t i = 0; i < t_.size(); ++i) {
      const std::string& s = t_[i].text;
      Level& top = levels_.back();
      if (s == "{") {
        Open();
      } else if (s == "}") {
        Close(t_[i].line);
      } else if (top.kind == Scope::Code) {
        const bool firstSpecifier = i == 0 || !In(t_[i - 1].text, {"static", "thread_local"});
        if (In(s, {"static", "thread_local"}) && firstSpecifier) LocalStatic(i);
      } else if (s == ";") {
        Declaration(top.decl, top.kind);
        top.decl.clear();
      } else if (s == ":" && top.kind == Scope::Class && top.decl.size() == 1 &&
                 In(top.decl[0].text, {"public", "protected", "private"})) {
        top.decl.clear();
      } else {
        top.decl.push_back(t_[i]);
      }
    }
    return std::move(findings_);
  }

 private:
  // What closing a brace group does to the declaration it stands in.
  enum class Closes {
    Declaration,  // a namespace or a function body: the declaration is over
    Initializer,  // a brace initializer: the declaration goes on after it
    ClassBody,    // a class or enum body: declarators may follow
  };
  struct Level {
    Scope kind;
    Tokens decl;  // the declaration being gathered (namespace and class scope only)
    Closes closes;
  };

  void Open() {
    auto push = [&](Scope kind, Closes closes) { levels_.push_back({kind, {}, closes}); };
    const Level& top = levels_.back();
    if (top.kind == Scope::Code) return push(Scope::Code, Closes::Declaration);
    const Tokens head = Undecorated(top.decl);
    const std::string first = head.empty() ? "" : head[0].text;
    if (first == "namespace" || (first == "inline" && head.size() > 1 && head[1].text == "namespace") ||
        (first == "extern" && head.size() == 1)) {  // extern "C" {
      return push(Scope::Namespace, Closes::Declaration);
    }
    // Inside parentheses (a default argument) or after '=': an initializer,
    // whose lambdas' bodies are code.
    int depth = 0;
    for (const Token& x : top.decl) depth += In(x.text, {"(", "["}) ? 1 : In(x.text, {")", "]"}) ? -1 : 0;
    if (depth > 0 || HasTopLevel(head, "=")) return push(Scope::Code, Closes::Initializer);
    if (const Token* key = ClassKey(head)) {
      return push(key->text == "enum" ? Scope::Code : Scope::Class, Closes::ClassBody);
    }
    if (OpensFunctionBody(head)) return push(Scope::Code, Closes::Declaration);
    // `Foo x{1}`, or a member's braces in a constructor's initializer list.
    push(Scope::Code, Closes::Initializer);
  }

  void Close(int line) {
    if (levels_.size() == 1) return;  // unbalanced, as when both sides of an #if open a brace
    const Closes closes = levels_.back().closes;
    levels_.pop_back();
    Level& parent = levels_.back();
    if (parent.kind == Scope::Code) return;
    if (closes == Closes::Declaration) {
      parent.decl.clear();
    } else {
      parent.decl.push_back({std::string(closes == Closes::ClassBody ? kBody : kInit), line});
    }
  }

  // A `static` or `thread_local` in code: gathers its declaration up to ';'.
  void LocalStatic(size_t i) {
    Tokens decl;
    int depth = 0;
    for (size_t k = i; k < t_.size(); ++k) {
      const std::string& s = t_[k].text;
      if (depth == 0 && (s == ";" || s == "}")) break;
      if (s == "{") {
        if (depth == 0 && OpensFunctionBody(decl)) return;  // a local class's member function
        decl.push_back({std::string(kInit), t_[k].line});
        k = GroupEnd(t_, k) - 1;
        continue;
      }
      depth += In(s, {"(", "["}) ? 1 : In(s, {")", "]"}) ? -1 : 0;
      decl.push_back(t_[k]);
    }
    Declaration(decl, Scope::Code);
  }

  void Declaration(const Tokens& raw, Scope where) {
    bool isStatic = false;
    bool isConstexpr = false;
    Tokens rest;
    for (const Token& x : Undecorated(raw)) {
      if (In(x.text, {"typedef", "friend", "consteval"})) return;
      isStatic = isStatic || In(x.text, {"static", "thread_local"});
      isConstexpr = isConstexpr || x.text == "constexpr";
      // Specifiers that say nothing about whether the object can change
      // (constinit included: it fixes when, not whether).
      if (!In(x.text, {"static", "thread_local", "constexpr", "constinit", "extern", "inline", "virtual",
                       "explicit", "mutable", "register"})) {
        rest.push_back(x);
      }
    }
    if (rest.empty() ||
        In(rest[0].text, {"using", "static_assert", "namespace", "template", "concept", "asm", "export"})) {
      return;
    }
    CollapseClassKey(rest);
    const Declared d = FirstDeclarator(rest, where);
    // At namespace scope every variable is static storage; in a class only
    // the static members are (the rest is per object).
    if (d.name.empty() || (where == Scope::Class && !isStatic)) return;
    if (isConstexpr) return;
    std::vector<Declared> all{d};
    if (d.end > 0) {
      const std::vector<Declared> later = LaterDeclarators(rest, d);
      all.insert(all.end(), later.begin(), later.end());
    }
    for (const Declared& v : all) {
      if (v.constant || v.closure) continue;
      findings_.push_back({file_, v.line, "static state '" + v.name + "' outside " + std::string(kProcessWide)});
    }
  }

  std::string file_;
  Tokens t_;
  std::vector<Level> levels_;
  std::vector<Finding> findings_;
};

}  // namespace

std::string StripSource(std::string_view src, bool keepDirectives) {
  std::string out(src);
  const size_t n = src.size();
  auto blank = [&](size_t from, size_t to) {
    for (size_t k = from; k < to && k < n; ++k) {
      if (out[k] != '\n') out[k] = ' ';
    }
  };
  bool lineStart = true;   // nothing but blanks so far on this line
  bool directive = false;  // inside a preprocessor line, its continuations included
  for (size_t i = 0; i < n;) {
    const char c = src[i];
    const char next = i + 1 < n ? src[i + 1] : '\0';
    size_t end = i + 1;
    if (c == '\n') {
      const bool continued = (i > 0 && src[i - 1] == '\\') || (i > 1 && src[i - 1] == '\r' && src[i - 2] == '\\');
      directive = directive && continued;
      lineStart = true;
      ++i;
      continue;
    }
    if (c == '/' && next == '/') {  // to the end of the line; a trailing backslash carries it on
      while (end < n && !(src[end] == '\n' && src[end - 1] != '\\')) ++end;
      blank(i, end);
      i = end;
      continue;
    }
    if (c == '/' && next == '*') {
      end = src.find("*/", i + 2);
      end = end == std::string_view::npos ? n : end + 2;
      blank(i, end);
      i = end;
      continue;
    }
    if (c == '"' || c == '\'') {
      size_t prefix = i;
      while (prefix > 0 && IsIdentChar(src[prefix - 1])) --prefix;
      const std::string_view p = src.substr(prefix, i - prefix);
      const bool raw = c == '"' && In(p, {"R", "u8R", "uR", "UR", "LR"});
      if (raw) {  // R"delim( ... )delim"
        const size_t open = src.find('(', i);
        const std::string close =
            open == std::string_view::npos ? "" : ")" + std::string(src.substr(i + 1, open - i - 1)) + "\"";
        const size_t stop = close.empty() ? std::string_view::npos : src.find(close, open);
        end = stop == std::string_view::npos ? n : stop + close.size();
      } else {
        while (end < n && src[end] != c && src[end] != '\n') end += src[end] == '\\' ? 2 : 1;
        end = std::min(end < n && src[end] == c ? end + 1 : end, n);
      }
      if (!(directive && keepDirectives)) {
        blank(i, end);
        if (raw || In(p, {"u8", "u", "U", "L"})) blank(prefix, i);
        if (!directive) {
          out[i] = c;
          if (end - 1 > i && src[end - 1] == c) out[end - 1] = c;
        }
      }
      lineStart = false;
      i = end;
      continue;
    }
    if (c == '#' && lineStart) directive = true;
    if (IsDigit(c) || (c == '.' && IsDigit(next))) {
      end = NumberEnd(src, i);
    } else if (IsIdentStart(c)) {
      end = IdentEnd(src, i);
    }
    if (directive && !keepDirectives) blank(i, end);
    lineStart = lineStart && std::isspace(static_cast<unsigned char>(c));
    i = end;
  }
  return out;
}

std::vector<Finding> FindStaticState(const std::string& file, std::string_view source) {
  return StaticScanner(file, Tokenize(StripSource(source, false))).Run();
}

std::vector<Finding> CheckStaticState(const fs::path& root) {
  std::vector<Finding> findings;
  for (const std::string& file : SourcesUnder(root, "game")) {
    if (file == kProcessWide) continue;
    const std::vector<Finding> found = FindStaticState(file, ReadText(root / file));
    findings.insert(findings.end(), found.begin(), found.end());
  }
  SortFindings(findings);
  return findings;
}

std::vector<Finding> CheckLayering(const fs::path& root) {
  std::vector<Finding> findings;
  const Floors floors = ReadFloors(root, findings);
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(root / "game", ec)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_directory() && !name.starts_with(".") && !floors.rank.contains(name)) {
      findings.push_back({"game/" + name, 0, "folder is not listed in " + std::string(kLayersFile)});
    }
  }
  for (const std::string top : {"engine", "kit", "game"}) {
    for (const std::string& file : SourcesUnder(root, top)) {
      if (top == "game" && Parts(file).size() < 3) {
        findings.push_back({file, 0, "source file outside every floor's folder"});
      }
      for (const Include& inc : IncludesOf(ReadText(root / file))) {
        const std::string target = Resolve(root, file, inc);
        if (target.empty()) continue;
        const std::string why = JudgeInclude(floors, file, target);
        if (why.empty()) continue;
        const std::string as = target == inc.spelled ? "" : " as \"" + inc.spelled + "\"";
        findings.push_back({file, inc.line, "includes " + target + as + " (" + why + ")"});
      }
    }
  }
  SortFindings(findings);
  return findings;
}

}  // namespace arch
