#pragma once
// Sprite animation data: clips (sprite frames and events over time) and the
// controller, a state machine per layer whose transitions test named
// parameters. A controller is built once (in code or from JSON) and then
// shared, read-only, by every animator that plays it.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace eng {

// Values as the engine's scene files number them.
enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
  std::string name;
  int nameHash = 0;
  AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

// At `time` seconds into the clip, the named operation of the animated
// object runs (GameObject::SendMessage).
struct AnimationEvent {
  float time = 0;
  std::string functionName;
};

struct SpriteKeyframe {
  float time = 0;  // seconds; the sprite shows from here to the next key
  std::string sprite;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds; 0 or below counts as 1
  bool loop = false;
  // Child whose sprite renderer the frames drive ("" = the animator's own
  // object, "Body/Head" = a grandchild).
  std::string path;
  std::vector<SpriteKeyframe> frames;  // ascending time
  std::vector<AnimationEvent> events;  // ascending time

  float effectiveLength() const { return length > 0 ? length : 1.0f; }
  // Index of the frame showing at clip time t, or -1 before the first key.
  int FrameAt(float t) const;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  std::string parameter;
  float threshold = 0;
};

struct AnimatorStateTransition {
  static constexpr const char* kAnyState = "Any State";

  std::string from;  // a state's name, or kAnyState
  std::string to;
  std::vector<AnimatorCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 1;  // normalized time of the source state
  bool canTransitionToSelf = true;  // any-state transitions only

  AnimatorStateTransition& When(std::string parameter,
                                AnimatorConditionMode mode = AnimatorConditionMode::If, float threshold = 0) {
    conditions.push_back(AnimatorCondition{mode, std::move(parameter), threshold});
    return *this;
  }
  AnimatorStateTransition& ExitTime(float normalized) {
    hasExitTime = true;
    exitTime = normalized;
    return *this;
  }
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  // null: an empty state one second long
  float speed = 1;
};

struct AnimatorControllerLayer {
  std::string name;
  std::string defaultState;  // the first state added unless set
  std::vector<AnimatorState> states;
  std::vector<AnimatorStateTransition> transitions;
};

class AnimatorController {
 public:
  explicit AnimatorController(std::string name = "Controller");

  const std::string& name() const { return name_; }
  const std::vector<AnimatorControllerParameter>& parameters() const { return parameters_; }
  const std::vector<AnimatorControllerLayer>& layers() const { return layers_; }

  // Building. Each returns a reference valid until the next Add. Once an
  // animator has played the controller it no longer changes: further Adds
  // log an error and change nothing.
  AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type,
                                            float defaultValue = 0);
  int AddLayer(std::string name);  // layer 0, "Base Layer", exists from the start
  AnimatorState& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr, int layer = 0);
  void SetDefaultState(std::string name, int layer = 0);
  AnimatorStateTransition& AddTransition(std::string from, std::string to, int layer = 0);

  // Reads a controller from its JSON description (see the .cpp); null with a
  // reason in *error on bad input.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, std::string* error);
  static std::shared_ptr<AnimatorController> FromJsonText(const std::string& text, std::string* error);

  // The resolved form animators play: names turned into indices and hashes.
  struct Condition {
    AnimatorConditionMode mode;
    int parameter;  // index, -1 when unknown (never holds)
    float threshold;
  };
  struct Transition {
    int to;
    std::vector<Condition> conditions;
    bool hasExitTime;
    float exitTime;
    bool canTransitionToSelf;
  };
  struct State {
    std::string name;
    int shortNameHash;
    int fullPathHash;
    const AnimationClip* clip;
    float speed;
    std::vector<Transition> transitions;
  };
  struct Layer {
    std::string name;
    int defaultState;
    std::vector<State> states;
    std::vector<Transition> anyState;
  };
  struct Compiled {
    std::vector<Layer> layers;
  };
  // Built on first use; problems (unknown states or parameters) are logged then, once.
  const Compiled& compiled() const;
  int FindParameter(int nameHash) const;

 private:
  bool Frozen(const char* what) const;

  std::string name_;
  std::vector<AnimatorControllerParameter> parameters_;
  std::vector<AnimatorControllerLayer> layers_;
  mutable std::unique_ptr<Compiled> compiled_;
};

}  // namespace eng
