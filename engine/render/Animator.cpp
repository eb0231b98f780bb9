/*
 * Plays sprite animations through a state machine per layer. AnimatorSystem advances each active
 * animator once per late update, and Advance takes every layer through transition, clock and
 * events before ApplySprites writes the resulting frames to renderers. Game code steers it through
 * parameters, which transitions test, or directly through Play. Event callbacks run in the middle
 * of an advance and may change nearly anything, so serial_ counts state entries and rebinds,
 * letting the event loop notice that its state is no longer current.
 */
#include "engine/render/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/services/Log.h"

namespace eng {

namespace {
using Type = AnimatorControllerParameterType;
// More loops than this in one advance fire their events only this often.
constexpr int kMaxLoopsPerAdvance = 64;

const char* TypeName(Type t) {
  switch (t) {
    case Type::Float: return "Float";
    case Type::Int: return "Int";
    case Type::Bool: return "Bool";
    case Type::Trigger: return "Trigger";
  }
  return "?";
}
}  // namespace

int Animator::StringToHash(const std::string& name) {
  // FNV-1a, 32 bits: stable across runs and builds, so saved hashes stay valid.
  uint32_t h = 2166136261u;
  // The bytes are read as unsigned so that characters above 127 hash alike whether or not plain
  // char is signed. The multiplication wraps modulo 2^32 by design.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

bool AnimatorStateInfo::IsName(const std::string& name) const {
  int h = Animator::StringToHash(name);
  return h == shortNameHash || h == fullPathHash;
}

// --- controller and life cycle ------------------------------------------------------

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
  // Assigning the same controller again keeps the current states and parameter values; a different
  // one, or null, starts over.
  if (controller == controller_) return;
  controller_ = std::move(controller);
  Rebind();
}

// Resets parameters to their defaults and each layer to its default state at time 0. The serial
// moves on even without a controller, so an event loop that is under way stops.
void Animator::Rebind() {
  ++serial_;
  values_.clear();
  layers_.clear();
  if (!controller_) return;
  // values_ runs parallel to the controller's parameter list, so an index from FindParameter is
  // valid in both.
  for (const auto& p : controller_->parameters()) values_.push_back(Value{p.defaultFloat, p.defaultInt, p.defaultBool});
  const auto& c = controller_->compiled();
  layers_.resize(c.layers.size());
  // A negative default state leaves the layer idle: Advance and ApplySprites skip it.
  for (std::size_t l = 0; l < c.layers.size(); ++l) EnterState(static_cast<int>(l), c.layers[l].defaultState, 0);
}

void Animator::OnEnable() {
  if (rebindOnEnable_) Rebind();
  rebindOnEnable_ = false;
  AnimatorSystem::Get().Add(this);
}

void Animator::OnDisable() {
  // The reset is only noted here and carried out by the next OnEnable, so the state can still be
  // read while the animator is off.
  rebindOnEnable_ = !keepAnimatorStateOnDisable;
  if (auto* s = Engine::Current().findSystem<AnimatorSystem>()) s->Remove(this);
}

// --- parameters ---------------------------------------------------------------------

const std::vector<AnimatorControllerParameter>& Animator::parameters() const {
  static const std::vector<AnimatorControllerParameter> none;
  return controller_ ? controller_->parameters() : none;
}

void Animator::Warn(const std::string& key, const std::string& line) const {
  // Each key is logged once per animator, since callers may repeat the same mistake every frame.
  // The key "#none" is shared by parameter calls and Play, so the first of them silences the rest.
  if (warned_.insert(key).second) Log::Warning(line);
}

// Gate for every typed parameter access: returns the index into values_, or -1 after a warning,
// which setters ignore and getters turn into false or 0. With triggerAsBool, Bool and Trigger
// stand in for each other because both use the same flag; SetBool on a Trigger works, while
// SetInteger on a Float is refused.
int Animator::Param(int id, const std::string* name, Type want, bool triggerAsBool) const {
  std::string label = name ? "'" + *name + "'" : "with id " + std::to_string(id);
  if (!controller_) {
    Warn("#none", "Animator on '" + gameObject()->name() + "' has no controller; parameter " + label + " ignored");
    return -1;
  }
  int p = controller_->FindParameter(id);
  if (p < 0) {
    Warn(label, "Animator on '" + gameObject()->name() + "': parameter " + label + " does not exist");
    return -1;
  }
  Type have = controller_->parameters()[static_cast<std::size_t>(p)].type;
  bool ok = have == want || (triggerAsBool && (have == Type::Bool || have == Type::Trigger) &&
                             (want == Type::Bool || want == Type::Trigger));
  if (!ok) {
    // The wanted type is part of the key, so using one parameter wrongly as Int and then as Bool
    // warns twice.
    Warn(label + "/" + TypeName(want), "Animator on '" + gameObject()->name() + "': parameter " + label + " is a " +
                                           TypeName(have) + ", not a " + TypeName(want));
    return -1;
  }
  return p;
}

void Animator::SetTrigger(int id, const std::string* name) {
  // The flag stays raised until a transition that tests it is taken or something clears it, so a
  // trigger set early waits for its transition.
  if (int p = Param(id, name, Type::Trigger, true); p >= 0) values_[static_cast<std::size_t>(p)].b = true;
}
void Animator::ResetTrigger(int id, const std::string* name) {
  if (int p = Param(id, name, Type::Trigger, true); p >= 0) values_[static_cast<std::size_t>(p)].b = false;
}
void Animator::SetBool(int id, bool v, const std::string* name) {
  if (int p = Param(id, name, Type::Bool, true); p >= 0) values_[static_cast<std::size_t>(p)].b = v;
}
bool Animator::GetBool(int id, const std::string* name) const {
  int p = Param(id, name, Type::Bool, true);
  return p >= 0 && values_[static_cast<std::size_t>(p)].b;
}
void Animator::SetInteger(int id, int v, const std::string* name) {
  if (int p = Param(id, name, Type::Int, false); p >= 0) values_[static_cast<std::size_t>(p)].i = v;
}
int Animator::GetInteger(int id, const std::string* name) const {
  int p = Param(id, name, Type::Int, false);
  return p >= 0 ? values_[static_cast<std::size_t>(p)].i : 0;
}
void Animator::SetFloat(int id, float v, const std::string* name) {
  if (int p = Param(id, name, Type::Float, false); p >= 0) values_[static_cast<std::size_t>(p)].f = v;
}
float Animator::GetFloat(int id, const std::string* name) const {
  int p = Param(id, name, Type::Float, false);
  return p >= 0 ? values_[static_cast<std::size_t>(p)].f : 0.0f;
}

// --- states -------------------------------------------------------------------------

void Animator::EnterState(int layer, int state, float normalizedTime) {
  LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  ls.state = state;
  ls.normalizedTime = normalizedTime;
  ls.fresh = true;
  ++serial_;
}

bool Animator::HasState(int layer, int stateNameHash) const {
  if (!controller_) return false;
  const auto& c = controller_->compiled();
  if (layer < 0 || layer >= static_cast<int>(c.layers.size())) return false;
  for (const auto& s : c.layers[static_cast<std::size_t>(layer)].states)
    if (s.shortNameHash == stateNameHash || s.fullPathHash == stateNameHash) return true;
  return false;
}

// Looks the name up before handing over to the hash version, so that the warning can show the name
// instead of a number. A negative layer searches all layers.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
  int hash = StringToHash(stateName);
  if (!controller_) {
    Warn("#none", "Animator on '" + gameObject()->name() + "' has no controller; Play('" + stateName + "') ignored");
    return;
  }
  bool found = false;
  const auto& c = controller_->compiled();
  for (int l = 0; l < static_cast<int>(c.layers.size()) && !found; ++l)
    if ((layer < 0 || l == layer) && HasState(l, hash)) found = true;
  if (!found) {
    Log::Warning("Animator on '" + gameObject()->name() + "': state '" + stateName + "' could not be found");
    return;
  }
  Play(hash, layer, normalizedTime);
}

void Animator::Play(int stateNameHash, int layer, float normalizedTime) {
  if (!controller_) return;
  const auto& c = controller_->compiled();
  for (int l = 0; l < static_cast<int>(c.layers.size()); ++l) {
    if (layer >= 0 && l != layer) continue;
    const auto& states = c.layers[static_cast<std::size_t>(l)].states;
    for (int s = 0; s < static_cast<int>(states.size()); ++s) {
      const auto& st = states[static_cast<std::size_t>(s)];
      if (st.shortNameHash != stateNameHash && st.fullPathHash != stateNameHash) continue;
      LayerState& ls = layers_[static_cast<std::size_t>(l)];
      // The keep-time value is tested before the finiteness check: a state already playing goes on
      // undisturbed, and a different one starts at 0.
      if (normalizedTime == kKeepTime) {
        if (ls.state != s) EnterState(l, s, 0);
      } else {
        EnterState(l, s, std::isfinite(normalizedTime) ? normalizedTime : 0);
      }
      // Only the first match plays. With a negative layer and the same state name on layers 0 and
      // 2, layer 2 is left alone.
      return;
    }
  }
  Log::Warning("Animator on '" + gameObject()->name() + "': state with hash " + std::to_string(stateNameHash) +
               " could not be found");
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
  AnimatorStateInfo info;
  // A bad layer, an idle layer or a missing controller yields the default-constructed info.
  if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return info;
  const LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  if (ls.state < 0) return info;
  const auto& st = controller_->compiled().layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)];
  info.shortNameHash = st.shortNameHash;
  info.fullPathHash = st.fullPathHash;
  info.normalizedTime = ls.normalizedTime;
  // A state without a clip counts as one second long, the same length Advance uses for its clock.
  info.length = st.clip ? st.clip->effectiveLength() : 1.0f;
  info.speed = st.speed;
  info.loop = st.clip && st.clip->loop;
  return info;
}

// --- advancing ----------------------------------------------------------------------

bool Animator::Holds(const AnimatorController::Transition& t, const LayerState& ls) const {
  // With neither conditions nor exit time a transition would fire every frame; it never does.
  if (t.conditions.empty() && !t.hasExitTime) return false;
  // normalizedTime keeps counting across loops and is not wrapped here: an exit time of 0.75 holds
  // at 0.8 and still at 1.2.
  if (t.hasExitTime && ls.normalizedTime < t.exitTime) return false;
  for (const auto& c : t.conditions) {
    // A condition whose parameter index is negative can't be met, so it blocks the whole
    // transition.
    if (c.parameter < 0) return false;
    const Value& v = values_[static_cast<std::size_t>(c.parameter)];
    Type type = controller_->parameters()[static_cast<std::size_t>(c.parameter)].type;
    // Float parameters compare their float value, the others their integer value converted to
    // float.
    float num = type == Type::Float ? v.f : static_cast<float>(v.i);
    bool ok = false;
    switch (c.mode) {
      case AnimatorConditionMode::If: ok = v.b; break;
      case AnimatorConditionMode::IfNot: ok = !v.b; break;
      case AnimatorConditionMode::Greater: ok = num > c.threshold; break;
      case AnimatorConditionMode::Less: ok = num < c.threshold; break;
      case AnimatorConditionMode::Equals: ok = num == c.threshold; break;
      case AnimatorConditionMode::NotEqual: ok = num != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Consumes every trigger named in the taken transition's conditions, so it can't cause another
// transition next frame. Triggers used only by other transitions stay raised.
void Animator::TakeTransition(int layer, const AnimatorController::Transition& t) {
  for (const auto& c : t.conditions)
    if (c.parameter >= 0 && controller_->parameters()[static_cast<std::size_t>(c.parameter)].type == Type::Trigger)
      values_[static_cast<std::size_t>(c.parameter)].b = false;
  EnterState(layer, t.to, 0);
}

// Fires the clip's events between two clock readings, both in loops. With an effective length of
// 2, an event at 0.5 falls at 0.25, 1.25 and so on when looping; an advance from 0.9 to 1.3 fires
// the one at 1.25. Returns false when the animator must stop advancing altogether, true when the
// remaining layers may go on.
bool Animator::FireEvents(int layer, float from, float to, bool fresh) {
  const auto& st = controller_->compiled().layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(
      layers_[static_cast<std::size_t>(layer)].state)];
  const AnimationClip* clip = st.clip;
  // A clock running backwards fires no events.
  if (!clip || clip->events.empty() || to < from) return true;
  const float len = clip->effectiveLength();
  int firstLoop = clip->loop ? static_cast<int>(std::floor(from)) : 0;
  int lastLoop = clip->loop ? static_cast<int>(std::floor(to)) : 0;
  // Going from 0.5 to 200.5 in one advance covers loops 0 to 64 only; events of the later loops
  // are dropped.
  lastLoop = std::min(lastLoop, firstLoop + kMaxLoopsPerAdvance);
  const uint64_t serial = serial_;
  Ref<Animator> self(this);
  // Starts one loop early because an event at the very end of a clip belongs to the next whole
  // number: in loop 0 its time is 1, which a fresh start at 1 must still fire.
  for (int k = std::max(firstLoop - 1, 0); k <= lastLoop; ++k) {
    for (const AnimationEvent& e : clip->events) {
      float t = static_cast<float>(k) + e.time / len;
      // The start is normally excluded and the end included, so an event exactly on the border
      // between two advances fires once. A fresh state has no earlier advance, so its start
      // counts.
      bool after = fresh ? t >= from : t > from;
      if (!after || t > to) continue;
      if (!gameObject()->SendMessage(e.functionName))
        Warn("#event:" + e.functionName, "Animation event '" + e.functionName + "' of clip '" + clip->name +
                                              "' on '" + gameObject()->name() + "' has no receiver");
      // The event may have switched us off, destroyed the object or changed state.
      if (!self || destroyRequested() || !isActiveAndEnabled()) return false;
      // The remaining events belong to a state that was left or restarted, but the other layers
      // still get their turn.
      if (serial_ != serial) return true;
    }
  }
  return true;
}

// Finds the renderer a clip drives: the animator's own object for an empty path, otherwise one
// child per slash-separated part, so "body/arm" is the child arm of the child body. Gives null as
// soon as a part isn't found.
SpriteRenderer* Animator::Target(const AnimationClip& clip) const {
  if (clip.path.empty()) return gameObject()->GetComponent<SpriteRenderer>();
  Transform* t = transform();
  std::size_t start = 0;
  while (t && start <= clip.path.size()) {
    std::size_t slash = clip.path.find('/', start);
    std::string part = clip.path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    t = t->Find(part);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return t ? t->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
}

// Layers are written in ascending order, so when two drive the same renderer the higher one wins.
void Animator::ApplySprites() {
  if (!controller_) return;
  const auto& c = controller_->compiled();
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    LayerState& ls = layers_[l];
    if (ls.state < 0) continue;
    const AnimationClip* clip = c.layers[l].states[static_cast<std::size_t>(ls.state)].clip;
    if (!clip || clip->frames.empty()) continue;
    float len = clip->effectiveLength();
    float nt = ls.normalizedTime;
    // A looping clip at 2.25 with length 2 shows time 0.5; a clip that doesn't loop holds its last
    // moment once past 1.
    float t = clip->loop ? (nt - std::floor(nt)) * len : std::clamp(nt, 0.0f, 1.0f) * len;
    // A negative result from FrameAt shows the first frame.
    int frame = std::max(clip->FrameAt(t), 0);
    // The registry is asked only when the clip or frame changes, or while the sprite is still
    // null, so a sprite that could not be had is tried again at the next pass.
    if (clip != ls.shownClip || frame != ls.shownFrame || !ls.shownSprite) {
      ls.shownClip = clip;
      ls.shownFrame = frame;
      ls.shownSprite = SpriteRegistry::Get().Get(clip->frames[static_cast<std::size_t>(frame)].sprite);
    }
    // Written at every pass, even when the frame stayed the same, so a sprite set by other code on
    // this renderer is replaced.
    if (SpriteRenderer* r = Target(*clip)) r->sprite = ls.shownSprite;
  }
}

// Takes at most one transition per layer, judged by the clock as the previous advance left it.
// Layers run fully one after another, so a parameter set by an event on layer 0 can already
// trigger a transition on layer 1 in the same call.
void Animator::Advance(float dt) {
  if (!controller_) return;
  // Held for the whole advance: an event may swap the controller.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  const auto& c = keep->compiled();
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    LayerState& ls = layers_[l];
    if (ls.state < 0) continue;
    const auto& layer = c.layers[l];
    // 1. Transitions: any state first, then the current state's own.
    const AnimatorController::Transition* taken = nullptr;
    // A transition into the current state needs canTransitionToSelf; without that test a condition
    // that stays true would restart the state every frame. The first one that holds wins, so list
    // order is priority.
    for (const auto& t : layer.anyState)
      if ((t.to != ls.state || t.canTransitionToSelf) && Holds(t, ls)) {
        taken = &t;
        break;
      }
    if (!taken)
      for (const auto& t : layer.states[static_cast<std::size_t>(ls.state)].transitions)
        if (Holds(t, ls)) {
          taken = &t;
          break;
        }
    if (taken) TakeTransition(static_cast<int>(l), *taken);
    // 2. Clock.
    const auto& st = layer.states[static_cast<std::size_t>(ls.state)];
    // The state is looked up after the transition, so a newly entered one already receives this
    // frame's whole time step.
    float len = st.clip ? st.clip->effectiveLength() : 1.0f;
    float from = ls.normalizedTime;
    bool fresh = ls.fresh;
    // Cleared before the events fire: an event that calls Play sets it again for the next advance,
    // and clearing it afterwards would lose that.
    ls.fresh = false;
    // The clock counts loops, not seconds: a step of 0.1 at speed 2 and state speed 1 over a
    // length of 0.5 adds 0.4.
    ls.normalizedTime += dt * speed * st.speed / len;
    // 3. Events.
    if (!FireEvents(static_cast<int>(l), from, layers_[l].normalizedTime, fresh)) return;
    // After a swap the layers belong to the new controller and no longer match the compiled data
    // used here.
    if (controller_ != keep) return;
  }
  // 4. Sprites.
  ApplySprites();
}

// --- system ---------------------------------------------------------------------------

AnimatorSystem& AnimatorSystem::Get() { return Engine::Current().system<AnimatorSystem>(); }

void AnimatorSystem::Add(Animator* a) {
  // UINT32_MAX marks an animator that isn't listed, which makes repeated adds and removes
  // harmless.
  if (a->systemIndex_ != UINT32_MAX) return;
  a->systemIndex_ = static_cast<uint32_t>(list_.size());
  list_.push_back(a);
  ++live_;
}

void AnimatorSystem::Remove(Animator* a) {
  if (a->systemIndex_ == UINT32_MAX) return;
  // The slot is emptied instead of erased, so the other animators' indices stay right and a pass
  // under way skips nobody.
  list_[a->systemIndex_] = nullptr;
  a->systemIndex_ = UINT32_MAX;
  --live_;
  dirty_ = true;  // compacted before the next pass, so mass removals stay linear
}

// Closes the gaps in order and renumbers the rest. It must not run inside the pass, where shifting
// entries would make the loop miss some.
void AnimatorSystem::Compact() {
  std::erase(list_, nullptr);
  for (std::size_t i = 0; i < list_.size(); ++i) list_[i]->systemIndex_ = static_cast<uint32_t>(i);
  dirty_ = false;
}

void AnimatorSystem::OnLateUpdate() {
  const TimeState& t = Engine::Current().time();
  if (dirty_) Compact();
  // Animators that become active during this pass start next frame.
  const std::size_t n = list_.size();
  // Goes by index because an animator enabled by an event appends to the list and may reallocate
  // it. One switched off and on again during the pass gets a slot past n, so it isn't advanced
  // twice.
  for (std::size_t i = 0; i < n; ++i) {
    Animator* a = list_[i];
    if (!a || a->destroyRequested() || !a->isActiveAndEnabled()) continue;
    a->Advance(a->updateMode == Animator::UpdateMode::UnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
  }
}

}  // namespace eng
