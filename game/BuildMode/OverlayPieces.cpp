#include "game/BuildMode/OverlayPieces.h"

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "game/Utils/CellSprite.h"

namespace game::overlay {

namespace {
eng::SpriteRenderer* RendererOf(const eng::GameObject* piece) {
  return piece ? piece->GetComponent<eng::SpriteRenderer>() : nullptr;
}
}  // namespace

eng::GameObject* Create(eng::Transform* parent, const char* name, int sortingOrder, eng::Vector3 localPosition,
                        eng::Vector3 localScale) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  go->transform()->setLocalPosition(localPosition);
  go->transform()->setLocalScale(localScale);
  go->AddComponent<eng::SpriteRenderer>()->sortingOrder = sortingOrder;
  go->SetActive(false);
  return go;
}

void SetSprite(eng::GameObject* piece, const std::string& sprite) {
  if (eng::SpriteRenderer* r = RendererOf(piece)) r->sprite = CellSizedSprite(sprite);
}

void SetColor(eng::GameObject* piece, eng::Color color) {
  if (eng::SpriteRenderer* r = RendererOf(piece)) r->color = color;
}

std::string SpriteName(const eng::GameObject* piece) {
  const eng::SpriteRenderer* r = RendererOf(piece);
  return r && r->sprite ? r->sprite->name : std::string();
}

eng::Color ColorOf(const eng::GameObject* piece) {
  const eng::SpriteRenderer* r = RendererOf(piece);
  return r ? r->color : eng::Color::white();
}

}  // namespace game::overlay
