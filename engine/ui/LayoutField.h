#pragma once
// A public setting of an interface component that the layout depends on.
// It reads and assigns like the plain value it holds (`group->spacing = 4;`,
// `float s = group->spacing;`), and an assignment that changes the value tells
// the canvas system, so the next layout update redoes the layout it takes part
// in. Writing the setting any other way is not possible, so no change can be
// missed.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace eng {
class Component;
}

namespace eng::ui {

namespace detail {
// Defined by the canvas system: a layout input of owner changed.
void LayoutInputChanged(Component* owner);
// Defined by the canvas system: a look-up every layout may depend on changed.
void LayoutLookupChanged();
}  // namespace detail

template <class T>
class LayoutFieldCore {
 public:
  LayoutFieldCore(Component* owner, T value) : value_(std::move(value)), owner_(owner) {}
  LayoutFieldCore(const LayoutFieldCore&) = delete;
  LayoutFieldCore& operator=(const LayoutFieldCore&) = delete;

  void set(T value) {
    if (value == value_) return;
    value_ = std::move(value);
    detail::LayoutInputChanged(owner_);
  }
  operator const T&() const { return value_; }
  const T& get() const { return value_; }
  const T* operator->() const { return &value_; }

  friend bool operator==(const LayoutFieldCore& a, const T& b) { return a.value_ == b; }

 protected:
  T value_;

 private:
  Component* owner_;
};

template <class T>
class LayoutField : public LayoutFieldCore<T> {
 public:
  using LayoutFieldCore<T>::LayoutFieldCore;
  LayoutField& operator=(const LayoutField& other) { return *this = other.get(); }
  LayoutField& operator=(T value) {
    this->set(std::move(value));
    return *this;
  }
  template <class U>
  LayoutField& operator+=(const U& d) { return *this = this->value_ + d; }
  template <class U>
  LayoutField& operator-=(const U& d) { return *this = this->value_ - d; }
  template <class U>
  LayoutField& operator*=(const U& d) { return *this = this->value_ * d; }
};

// One part of a compound setting (padding.left, cellSize.x): reads as the
// part, and assigning it assigns the whole setting with that part changed.
template <class Whole, class Part>
class LayoutFieldPart {
 public:
  LayoutFieldPart(LayoutFieldCore<Whole>* whole, Part Whole::*member) : whole_(whole), member_(member) {}
  LayoutFieldPart(const LayoutFieldPart&) = delete;
  LayoutFieldPart& operator=(const LayoutFieldPart& other) { return *this = static_cast<Part>(other); }
  operator Part() const { return whole_->get().*member_; }
  LayoutFieldPart& operator=(Part v) {
    Whole w = whole_->get();
    w.*member_ = v;
    whole_->set(w);
    return *this;
  }
  LayoutFieldPart& operator+=(Part d) { return *this = static_cast<Part>(*this) + d; }
  LayoutFieldPart& operator-=(Part d) { return *this = static_cast<Part>(*this) - d; }

 private:
  LayoutFieldCore<Whole>* whole_;
  Part Whole::*member_;
};

template <>
class LayoutField<Vector2> : public LayoutFieldCore<Vector2> {
 public:
  LayoutField(Component* owner, Vector2 value) : LayoutFieldCore(owner, value) {}
  LayoutField& operator=(const LayoutField& other) { return *this = other.get(); }
  LayoutField& operator=(Vector2 value) {
    set(value);
    return *this;
  }
  LayoutFieldPart<Vector2, float> x{this, &Vector2::x};
  LayoutFieldPart<Vector2, float> y{this, &Vector2::y};
};

template <>
class LayoutField<RectOffset> : public LayoutFieldCore<RectOffset> {
 public:
  LayoutField(Component* owner, RectOffset value) : LayoutFieldCore(owner, value) {}
  LayoutField& operator=(const LayoutField& other) { return *this = other.get(); }
  LayoutField& operator=(RectOffset value) {
    set(value);
    return *this;
  }
  int horizontal() const { return value_.horizontal(); }
  int vertical() const { return value_.vertical(); }
  LayoutFieldPart<RectOffset, int> left{this, &RectOffset::left};
  LayoutFieldPart<RectOffset, int> right{this, &RectOffset::right};
  LayoutFieldPart<RectOffset, int> top{this, &RectOffset::top};
  LayoutFieldPart<RectOffset, int> bottom{this, &RectOffset::bottom};
};

// A text setting: reads as a std::string, assigns from any string.
template <>
class LayoutField<std::string> {
 public:
  LayoutField(Component* owner, std::string value) : value_(std::move(value)), owner_(owner) {}
  LayoutField(const LayoutField&) = delete;
  LayoutField& operator=(const LayoutField& other) { return *this = other.value_; }
  LayoutField& operator=(std::string value) {
    if (value == value_) return *this;
    value_ = std::move(value);
    detail::LayoutInputChanged(owner_);
    return *this;
  }
  LayoutField& operator=(const char* value) { return *this = std::string(value); }

  operator const std::string&() const { return value_; }
  const std::string& get() const { return value_; }
  const std::string* operator->() const { return &value_; }
  bool empty() const { return value_.empty(); }
  std::size_t size() const { return value_.size(); }
  const char* c_str() const { return value_.c_str(); }

  friend bool operator==(const LayoutField& a, const std::string& b) { return a.value_ == b; }
  friend bool operator==(const LayoutField& a, const char* b) { return a.value_ == b; }
  friend std::string operator+(const std::string& a, const LayoutField& b) { return a + b.value_; }
  friend std::string operator+(const LayoutField& a, const std::string& b) { return a.value_ + b; }
  friend std::string operator+(const char* a, const LayoutField& b) { return a + b.value_; }
  friend std::string operator+(const LayoutField& a, const char* b) { return a.value_ + b; }

 private:
  std::string value_;
  Component* owner_;
};

// A look-up the front end plugs in (sprite sizes, text measuring): setting it
// may change every preferred size, so every layout runs again.
template <class Signature>
class LayoutLookup {
 public:
  LayoutLookup() = default;
  LayoutLookup(const LayoutLookup&) = delete;
  template <class F>
  LayoutLookup& operator=(F&& f) {
    fn_ = std::forward<F>(f);
    detail::LayoutLookupChanged();
    return *this;
  }
  explicit operator bool() const { return static_cast<bool>(fn_); }
  template <class... A>
  auto operator()(A&&... a) const {
    return fn_(std::forward<A>(a)...);
  }

 private:
  std::function<Signature> fn_;
};

}  // namespace eng::ui
