#include "game/BuildMode/DestroyText.h"

#include "engine/render/TextMesh.h"
#include "engine/services/Log.h"
#include "game/Utils/LocalizerManager.h"

namespace game {

std::string DestroyText::ReasonKey(int index) { return "Build mode/Refusal " + std::to_string(index); }

void DestroyText::SetLocal(int index) {
  if (index < Stone || index > NotConnected) {
    eng::Log::Error("DestroyText: no refusal text " + std::to_string(index));
    return;
  }
  index_ = index;
  text_ = LocalizerManager::GetLocalization(ReasonKey(index)).GetLocalizedString();
  if (auto* mesh = GetComponent<eng::TextMesh>()) mesh->text = text_;
}

void DestroyText::Start() {
  InvokeRealtime("Remove", lifetime, [this] { eng::Destroy(gameObject()); });
}

eng::ObjectTemplate DestroyText::Template() {
  return {"DestroyText", [](eng::GameObject& go) {
            auto* mesh = go.AddComponent<eng::TextMesh>();
            mesh->alignment = eng::TextAlignment::Center;
            mesh->color = {1, 0.85f, 0.4f, 1};
            mesh->characterSize = 0.01f;
            mesh->sortingOrder = 80;
            go.AddComponent<DestroyText>();
          }};
}

}  // namespace game
