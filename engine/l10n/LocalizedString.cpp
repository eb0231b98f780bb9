/*
 * Turns a table and entry reference into display text by fetching the raw entry from Localization
 * and replacing its {name} parts with the string's own variables. Format and SmartVariable::Text
 * call each other for nested strings, passing a depth that ends endless recursion. Problems show
 * up as the key or the untouched placeholder in the text, so a caller always gets something to
 * draw.
 */
#include "engine/l10n/LocalizedString.h"

#include "engine/core/FloatText.h"
#include "engine/l10n/Localization.h"

namespace eng {
namespace {

// A nested string that (directly or not) holds itself would never end.
constexpr int kMaxNesting = 8;

}  // namespace

SmartVariable SmartVariable::String(std::string v) {
  SmartVariable s;
  s.kind = Kind::String;
  s.stringValue = std::move(v);
  return s;
}
SmartVariable SmartVariable::Int(int v) {
  SmartVariable s;
  s.kind = Kind::Int;
  s.intValue = v;
  return s;
}
SmartVariable SmartVariable::Float(float v) {
  SmartVariable s;
  s.kind = Kind::Float;
  s.floatValue = v;
  return s;
}
SmartVariable SmartVariable::Nested(std::shared_ptr<LocalizedString> v) {
  SmartVariable s;
  s.kind = Kind::Nested;
  s.nested = std::move(v);
  return s;
}

std::string SmartVariable::Text(int depth) const {
  switch (kind) {
    case Kind::String: return stringValue;
    case Kind::Int: return std::to_string(intValue);
    case Kind::Float: return FloatToText(floatValue);
    // The nested string is formatted with its own variables, one level deeper; a null one gives
    // empty text.
    case Kind::Nested: return nested ? nested->Format(depth + 1) : std::string();
  }
  return {};
}

LocalizedString::LocalizedString(std::string table, std::string entry)
    : TableReference(std::move(table)), TableEntryReference(std::move(entry)) {}

// Nested variables are copied as shared pointers, so both copies show the same nested string.
LocalizedString::LocalizedString(const LocalizedString& o)
    : TableReference(o.TableReference), TableEntryReference(o.TableEntryReference), variables_(o.variables_) {}

// The target keeps its own listeners and does not notify them; call RefreshString to redraw.
LocalizedString& LocalizedString::operator=(const LocalizedString& o) {
  if (this != &o) {
    TableReference = o.TableReference;
    TableEntryReference = o.TableEntryReference;
    variables_ = o.variables_;
  }
  return *this;
}

std::string LocalizedString::Key() const {
  return TableEntryReference.empty() ? TableReference : TableReference + "/" + TableEntryReference;
}

SmartVariable* LocalizedString::Find(const std::string& name) {
  auto it = variables_.find(name);
  return it == variables_.end() ? nullptr : &it->second;
}
const SmartVariable* LocalizedString::Find(const std::string& name) const {
  auto it = variables_.find(name);
  return it == variables_.end() ? nullptr : &it->second;
}

// Nothing is redrawn here, so after changing values call RefreshString once for all of them.
void LocalizedString::Add(const std::string& name, SmartVariable value) { variables_[name] = std::move(value); }

std::string LocalizedString::Format(int depth) const {
  // Without a current engine there is no Localization to ask, so the key stands in.
  if (!Engine::HasCurrent()) return Key();
  auto& loc = Localization::Get();
  // The outermost string has depth 0, so depths 0 to 8 are expanded. A string with the text
  // "a{self}" that holds itself gives nine times "a" and then its key.
  if (depth > kMaxNesting) {
    loc.ReportOnce("nested strings go deeper than " + std::to_string(kMaxNesting) + " at '" + Key() + "'");
    return Key();
  }
  const std::string* text = IsEmpty() ? nullptr : loc.FindEntry(TableReference, TableEntryReference);
  if (!text) {
    loc.ReportOnce("missing entry '" + Key() + "'");
    return Key();
  }
  const std::string& s = *text;
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    // Doubled braces are tested first, so "{{x}}" gives "{x}" and no variable is looked up.
    if ((c == '{' || c == '}') && i + 1 < s.size() && s[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{') {
      std::size_t close = s.find('}', i + 1);
      if (close != std::string::npos) {
        std::string name = s.substr(i + 1, close - i - 1);
        if (const SmartVariable* v = Find(name)) {
          // The value goes straight to the output and is not scanned again, so braces inside it
          // stay as they are. With a = 3 and b = 12, "{a}/{b}" gives "3/12".
          out += v->Text(depth);
        } else {
          loc.ReportOnce("entry '" + Key() + "' names the variable '" + name + "', which the string does not hold");
          out += s.substr(i, close - i + 1);
        }
        // Moves to the closing brace, and the loop's increment then steps past it.
        i = close;
        continue;
      }
    }
    // A single brace that opens no complete placeholder is also copied as it is.
    out += c;
  }
  return out;
}

void LocalizedString::RefreshString() {
  if (listeners_.empty()) return;
  std::string text = GetLocalizedString();
  // Walks a copy because a listener may add or remove listeners, which could invalidate the loop
  // over the original.
  auto copy = listeners_;
  for (auto& [id, fn] : copy) fn(text);
}

int LocalizedString::AddChangedListener(ChangedListener fn) {
  listeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

void LocalizedString::RemoveChangedListener(int id) {
  std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

}  // namespace eng
