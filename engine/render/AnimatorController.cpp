/*
 * Builds an animator controller, by code or from JSON, and resolves it into the form animators
 * play. FromJsonText parses text and hands it to FromJson, which fills a new controller through
 * the same Add calls that code uses; these keep states, transitions and parameters by name. The
 * first call of compiled() turns the names into indices and hashes, logs what does not resolve and
 * caches the result. From then on Frozen makes the building calls refuse, so that indices held by
 * animators keep their meaning. All building must therefore come before the first compiled().
 */
#include "engine/render/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/render/Animator.h"
#include "engine/services/Log.h"

namespace eng {

// Binary search, so frames must be sorted by time. With keys at 0, 0.1 and 0.2, t = 0.1 stops at
// the key 0.2 (index 2) and gives 1. A t before the first key, or an empty list, gives -1. Of keys
// with equal times the last one wins.
int AnimationClip::FrameAt(float t) const {
  // Last key at or before t.
  auto it = std::upper_bound(frames.begin(), frames.end(), t,
                             [](float v, const SpriteKeyframe& k) { return v < k.time; });
  return static_cast<int>(it - frames.begin()) - 1;
}

// Layer 0 is made here so that AddState and AddTransition work with their default layer argument.
AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {
  layers_.push_back(AnimatorControllerLayer{"Base Layer", {}, {}, {}});
}

// The existence of compiled_ is the only mark of a controller in use; merely calling compiled()
// freezes it, even if no animator plays.
bool AnimatorController::Frozen(const char* what) const {
  if (!compiled_) return false;
  Log::Error("Animator controller '" + name_ + "' is already playing; " + what + " ignored");
  return true;
}

// A refused call returns a static dummy, reset each time, so a caller can still write through the
// reference without touching the controller. The other Add calls that return references do the
// same.
AnimatorControllerParameter& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type,
                                                              float defaultValue) {
  static AnimatorControllerParameter dummy;
  if (Frozen("new parameter")) return dummy = {};
  AnimatorControllerParameter p;
  // The hash must be taken before name is moved from on the next line.
  p.nameHash = Animator::StringToHash(name);
  p.name = std::move(name);
  p.type = type;
  p.defaultFloat = defaultValue;
  // One float default feeds all three value kinds. The int is rounded to nearest, halves away from
  // zero: 2.5 gives 3, -2.5 gives -3.
  p.defaultInt = static_cast<int>(std::lround(defaultValue));
  // A trigger starts unset whatever default it was given.
  p.defaultBool = defaultValue != 0 && type != AnimatorControllerParameterType::Trigger;
  // A second parameter of the same name replaces the first.
  for (auto& q : parameters_)
    if (q.nameHash == p.nameHash) return q = std::move(p);
  // Reached only for a new hash. A replacement above keeps the old slot, so the order of
  // parameters is that of their first addition.
  parameters_.push_back(std::move(p));
  return parameters_.back();
}

int AnimatorController::AddLayer(std::string name) {
  if (Frozen("new layer")) return -1;
  layers_.push_back(AnimatorControllerLayer{std::move(name), {}, {}, {}});
  return static_cast<int>(layers_.size()) - 1;
}

// The clip may be null. The state's name is not checked for duplicates; compiled() resolves a
// repeated name to the first state that has it.
AnimatorState& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, int layer) {
  static AnimatorState dummy;
  if (Frozen("new state")) return dummy = {};
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    Log::Error("Animator controller '" + name_ + "' has no layer " + std::to_string(layer));
    return dummy = {};
  }
  auto& l = layers_[static_cast<std::size_t>(layer)];
  // Copies the name before the next line moves it. A default set earlier by SetDefaultState is
  // kept.
  if (l.defaultState.empty()) l.defaultState = name;
  l.states.push_back(AnimatorState{std::move(name), std::move(clip), 1});
  return l.states.back();
}

// The name may be that of a state not added yet, since it is looked up only in compiled().
void AnimatorController::SetDefaultState(std::string name, int layer) {
  if (Frozen("default state")) return;
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) return;
  layers_[static_cast<std::size_t>(layer)].defaultState = std::move(name);
}

// Both ends stay plain names here, so a transition may be added before the states it joins.
AnimatorStateTransition& AnimatorController::AddTransition(std::string from, std::string to, int layer) {
  static AnimatorStateTransition dummy;
  if (Frozen("new transition")) return dummy = {};
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    Log::Error("Animator controller '" + name_ + "' has no layer " + std::to_string(layer));
    return dummy = {};
  }
  auto& l = layers_[static_cast<std::size_t>(layer)];
  AnimatorStateTransition t;
  t.from = std::move(from);
  t.to = std::move(to);
  l.transitions.push_back(std::move(t));
  return l.transitions.back();
}

int AnimatorController::FindParameter(int nameHash) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].nameHash == nameHash) return static_cast<int>(i);
  return -1;
}

// Const because it only fills the mutable cache. States are resolved before transitions in each
// layer, since transitions need the state indices.
const AnimatorController::Compiled& AnimatorController::compiled() const {
  if (compiled_) return *compiled_;
  auto out = std::make_unique<Compiled>();
  auto problem = [this](const std::string& what) { Log::Error("Animator controller '" + name_ + "': " + what); };
  for (const auto& src : layers_) {
    Layer layer;
    layer.name = src.name;
    for (const auto& s : src.states)
      layer.states.push_back(State{s.name, Animator::StringToHash(s.name), Animator::StringToHash(src.name + "." + s.name),
                                   s.clip.get(), s.speed, {}});
    // Linear search by exact name, -1 if absent. It reads the layer under construction, so it must
    // not be used after that layer is moved into the result.
    auto find = [&layer](const std::string& n) {
      for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == n) return static_cast<int>(i);
      return -1;
    };
    layer.defaultState = find(src.defaultState);
    // A missing default falls back to state 0, with an error logged. A layer without states keeps
    // -1 and logs nothing, so users of defaultState must expect -1.
    if (layer.defaultState < 0 && !layer.states.empty()) {
      problem("default state '" + src.defaultState + "' not found in layer '" + src.name + "'");
      layer.defaultState = 0;
    }
    for (const auto& t : src.transitions) {
      Transition ct{find(t.to), {}, t.hasExitTime, t.exitTime, t.canTransitionToSelf};
      // A transition without a target is dropped whole; the rest of the controller still resolves.
      if (ct.to < 0) {
        problem("transition from '" + t.from + "' to unknown state '" + t.to + "'");
        continue;
      }
      for (const auto& c : t.conditions) {
        // An unknown parameter is logged but its condition stays, with index -1. Leaving it out
        // would loosen the transition: one with this single condition would have none left to hold
        // it back.
        int p = FindParameter(Animator::StringToHash(c.parameter));
        if (p < 0) problem("transition from '" + t.from + "' to '" + t.to + "' tests unknown parameter '" + c.parameter + "'");
        ct.conditions.push_back(Condition{c.mode, p, c.threshold});
      }
      // Tested before the state names, so a state that is itself called "Any State" cannot have
      // transitions of its own.
      if (t.from == AnimatorStateTransition::kAnyState) {
        layer.anyState.push_back(std::move(ct));
      } else if (int f = find(t.from); f >= 0) {
        layer.states[static_cast<std::size_t>(f)].transitions.push_back(std::move(ct));
      } else {
        problem("transition from unknown state '" + t.from + "'");
      }
    }
    out->layers.push_back(std::move(layer));
  }
  // Stored only when complete; this is the moment the controller freezes.
  compiled_ = std::move(out);
  return *compiled_;
}

// --- JSON ---------------------------------------------------------------------------
//
// {
//   "name": "Walker",
//   "parameters": [{"name": "Move", "type": "Bool", "default": false},
//                  {"name": "Death", "type": "Trigger"}],
//   "clips": [{"name": "walk", "length": 0.5, "loop": true, "path": "Body",
//              "frames": [{"time": 0, "sprite": "walker_walk_0"}],
//              "events": [{"time": 0.25, "function": "Step"}]}],
//   "layers": [{"name": "Base Layer", "default": "Idle",
//               "states": [{"name": "Idle", "clip": "idle", "speed": 1}],
//               "transitions": [{"from": "Any State", "to": "Dead",
//                                "conditions": [{"parameter": "Death", "mode": "If", "threshold": 0}],
//                                "exitTime": 0.9, "canTransitionToSelf": false}]}]
// }
// A transition has an exit time exactly when "exitTime" is given.

namespace {

// Names match exactly, including case. On failure out is left untouched.
bool ParseType(const std::string& s, AnimatorControllerParameterType& out) {
  static const std::map<std::string, AnimatorControllerParameterType> k{
      {"Float", AnimatorControllerParameterType::Float},
      {"Int", AnimatorControllerParameterType::Int},
      {"Bool", AnimatorControllerParameterType::Bool},
      {"Trigger", AnimatorControllerParameterType::Trigger}};
  auto it = k.find(s);
  if (it == k.end()) return false;
  out = it->second;
  return true;
}

bool ParseMode(const std::string& s, AnimatorConditionMode& out) {
  static const std::map<std::string, AnimatorConditionMode> k{
      {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
      {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
      {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
  auto it = k.find(s);
  if (it == k.end()) return false;
  out = it->second;
  return true;
}

}  // namespace

// Returns either a complete controller or null; a half-built one is dropped on any failure.
// Unknown clips, types and modes fail the load, while unknown state and parameter names pass and
// are reported by compiled().
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, std::string* error) {
  std::string where = "animator controller";
  auto fail = [&](const std::string& why) -> std::shared_ptr<AnimatorController> {
    if (error) *error = where + ": " + why;
    return nullptr;
  };
  try {
    if (!j.is_object()) return fail("not a JSON object");
    std::string name = j.value("name", std::string("Controller"));
    where = "animator controller '" + name + "'";
    auto ctrl = std::make_shared<AnimatorController>(name);

    for (const auto& p : j.value("parameters", nlohmann::json::array())) {
      AnimatorControllerParameterType type;
      std::string pname = p.at("name").get<std::string>();
      if (!ParseType(p.at("type").get<std::string>(), type))
        return fail("parameter '" + pname + "' has unknown type '" + p.at("type").get<std::string>() + "'");
      float def = 0;
      if (p.contains("default")) {
        const auto& d = p.at("default");
        // A boolean becomes 1 or 0, so true for a Bool parameter arrives as 1 and is turned back
        // into true by AddParameter. Other non-numeric values throw and end in the catch below.
        def = d.is_boolean() ? (d.get<bool>() ? 1.0f : 0.0f) : d.get<float>();
      }
      ctrl->AddParameter(pname, type, def);
    }

    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    for (const auto& c : j.value("clips", nlohmann::json::array())) {
      auto clip = std::make_shared<AnimationClip>();
      clip->name = c.at("name").get<std::string>();
      clip->length = c.value("length", 1.0f);
      clip->loop = c.value("loop", false);
      clip->path = c.value("path", std::string());
      for (const auto& f : c.value("frames", nlohmann::json::array()))
        clip->frames.push_back(SpriteKeyframe{f.at("time").get<float>(), f.at("sprite").get<std::string>()});
      for (const auto& e : c.value("events", nlohmann::json::array()))
        clip->events.push_back(AnimationEvent{e.at("time").get<float>(), e.at("function").get<std::string>()});
      // FrameAt relies on ascending times, so files may list keys in any order. The stable sort
      // keeps the file's order among equal times.
      auto byTime = [](const auto& a, const auto& b) { return a.time < b.time; };
      std::stable_sort(clip->frames.begin(), clip->frames.end(), byTime);
      std::stable_sort(clip->events.begin(), clip->events.end(), byTime);
      // Catches a length too large for a float, such as 1e39, which becomes infinite and would
      // pass effectiveLength's test for being above 0.
      if (!std::isfinite(clip->length)) return fail("clip '" + clip->name + "' has a length that is not a number");
      // The name is copied first because emplace may consume clip even when it inserts nothing,
      // and the error message still needs it.
      std::string cname = clip->name;
      if (!clips.emplace(cname, std::move(clip)).second) return fail("clip '" + cname + "' is defined twice");
    }

    const auto& layers = j.at("layers");
    if (!layers.is_array() || layers.empty()) return fail("\"layers\" must be a non-empty array");
    for (std::size_t li = 0; li < layers.size(); ++li) {
      const auto& l = layers[li];
      int index = 0;
      // The constructor already made layer 0, so the first entry renames it; adding instead would
      // leave an empty layer in front. Later entries without a name become "Layer 1", "Layer 2"
      // and so on.
      if (li == 0) {
        ctrl->layers_[0].name = l.value("name", std::string("Base Layer"));
      } else {
        index = ctrl->AddLayer(l.value("name", "Layer " + std::to_string(li)));
      }
      for (const auto& s : l.at("states")) {
        std::shared_ptr<const AnimationClip> clip;
        std::string sname = s.at("name").get<std::string>();
        // A missing or null clip gives an empty state, whereas a name that matches no clip is an
        // error.
        if (s.contains("clip") && !s.at("clip").is_null()) {
          auto it = clips.find(s.at("clip").get<std::string>());
          if (it == clips.end())
            return fail("state '" + sname + "' uses unknown clip '" + s.at("clip").get<std::string>() + "'");
          clip = it->second;
        }
        ctrl->AddState(sname, clip, index).speed = s.value("speed", 1.0f);
      }
      // Without this key the first state listed stays the default, as set by AddState.
      if (l.contains("default")) ctrl->SetDefaultState(l.at("default").get<std::string>(), index);
      for (const auto& t : l.value("transitions", nlohmann::json::array())) {
        // The reference holds through this iteration, since When grows only the transition's own
        // condition list; the next AddTransition may invalidate it.
        auto& tr = ctrl->AddTransition(t.at("from").get<std::string>(), t.at("to").get<std::string>(), index);
        if (t.contains("exitTime")) tr.ExitTime(t.at("exitTime").get<float>());
        tr.canTransitionToSelf = t.value("canTransitionToSelf", true);
        for (const auto& c : t.value("conditions", nlohmann::json::array())) {
          // A condition without a mode tests If.
          AnimatorConditionMode mode = AnimatorConditionMode::If;
          if (c.contains("mode") && !ParseMode(c.at("mode").get<std::string>(), mode))
            return fail("unknown condition mode '" + c.at("mode").get<std::string>() + "'");
          tr.When(c.at("parameter").get<std::string>(), mode, c.value("threshold", 0.0f));
        }
      }
    }
    return ctrl;
  } catch (const nlohmann::json::exception& e) {
    return fail(e.what());
  }
}

std::shared_ptr<AnimatorController> AnimatorController::FromJsonText(const std::string& text, std::string* error) {
  // The last argument turns exceptions off, so a syntax error comes back as a discarded value.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    if (error) *error = "animator controller: the text is not valid JSON";
    return nullptr;
  }
  return FromJson(j, error);
}

}  // namespace eng
