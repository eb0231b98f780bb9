#pragma once
// A holder whose item can be swapped while callers keep the holder: the
// listener hears every swap with the old and the new item.
#include <utility>

namespace kit {

template <class T>
class IReplaceableContainer {
 public:
  class IListener {
   public:
    virtual ~IListener() = default;
    virtual void OnItemReplaced(T oldItem, T newItem) = 0;
  };
  virtual ~IReplaceableContainer() = default;
  virtual void ReplaceItem(T newItem) = 0;
  virtual T GetItem() const = 0;
};

template <class T>
class ReplaceableContainer : public IReplaceableContainer<T> {
 public:
  using IListener = typename IReplaceableContainer<T>::IListener;
  ReplaceableContainer(T item, IListener* listener) : item(std::move(item)), listener(listener) {}

  void ReplaceItem(T newItem) override {
    T old = std::exchange(item, std::move(newItem));
    if (listener) listener->OnItemReplaced(std::move(old), item);
  }
  T GetItem() const override { return item; }

  T item;
  IListener* listener;
};

}  // namespace kit
