#include "engine/core/Object.h"

#include <vector>

namespace eng {
namespace {
struct Slot {
  Object* ptr = nullptr;
  uint32_t gen = 0;
};
struct Registry {
  std::vector<Slot> slots{Slot{}};  // slot 0 is never used, so a default Ref is null
  std::vector<uint32_t> free;
  // Generations come from one counter, so a slot reused by another object never
  // matches an old ref, even across engines.
  uint32_t nextGen = 1;
  int64_t nextId = 1;
  std::size_t live = 0;
};
Registry& registry() {
  static Registry r;
  return r;
}
}  // namespace

Object::Object(std::string name) : name_(std::move(name)) {
  auto& r = registry();
  if (!r.free.empty()) {
    slot_ = r.free.back();
    r.free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(r.slots.size());
    r.slots.emplace_back();
  }
  gen_ = r.nextGen++;
  if (r.nextGen == 0) r.nextGen = 1;
  r.slots[slot_] = Slot{this, gen_};
  instanceId_ = r.nextId++;
  ++r.live;
}

Object::~Object() {
  auto& r = registry();
  r.slots[slot_] = Slot{};
  r.free.push_back(slot_);
  --r.live;
}

Object* Object::Resolve(uint32_t slot, uint32_t gen) {
  auto& r = registry();
  if (slot >= r.slots.size()) return nullptr;
  const Slot& s = r.slots[slot];
  return s.gen == gen ? s.ptr : nullptr;
}

std::size_t Object::LiveCount() { return registry().live; }

}  // namespace eng
