/*
 * Builds the child objects under an ant's object and stores their transforms and pictures on the
 * ant, which uses them later. Every child is made through TemplateChild, and the drawing order is
 * fixed here: shadow 9, body 10, carried things 11. A carried picture starts hidden, so the ant
 * has to switch it on when it has a load.
 */
#include "game/AntScripts/AntTemplateParts.h"

#include <utility>

#include "engine/physics/Collider2D.h"
#include "game/AntScripts/AntWithFood.h"

namespace game {

eng::GameObject* TemplateChild(eng::GameObject& parent, const char* name) {
  return eng::GameObject::Create(name, parent.transform());
}

eng::SpriteRenderer* AddPicture(eng::GameObject& go, const std::string& sprite, int order) {
  auto* r = go.AddComponent<eng::SpriteRenderer>();
  r->setSprite(sprite);
  r->sortingOrder = order;
  return r;
}

eng::SpriteRenderer* AddBodyAndShadow(eng::GameObject& go, AntCore& ant, const std::string& body,
                                      const std::string& shadow) {
  eng::GameObject* bodyObj = TemplateChild(go, "Body");
  eng::SpriteRenderer* picture = AddPicture(*bodyObj, body, 10);
  ant.BodyTransform = bodyObj->transform();
  eng::GameObject* shadowObj = TemplateChild(go, "Shadow");
  AddPicture(*shadowObj, shadow, 9);
  ant.shadowObj = shadowObj->transform();
  return picture;
}

eng::GameObject* AddPieceHolder(eng::GameObject& go, AntWithFood& ant, const std::string& pieceSprite) {
  eng::GameObject* holder = TemplateChild(go, "PieceHolder");
  ant.piceContainer = holder->transform();
  eng::SpriteRenderer* piece = AddCarried(*holder, "Piece", pieceSprite);
  ant.resourcesSprite = piece;
  // ShowPiece switches this object and not the holder, so whatever else hangs in the holder keeps
  // its own visibility.
  ant.resourcs = piece->gameObject();
  return holder;
}

eng::SpriteRenderer* AddCarried(eng::GameObject& holder, const char* name, const std::string& sprite) {
  eng::GameObject* go = TemplateChild(holder, name);
  go->transform()->setLocalPosition({0, 0.04f, 0});
  eng::SpriteRenderer* picture = AddPicture(*go, sprite, 11);
  go->SetActive(false);
  return picture;
}

void AddContact(eng::GameObject& go, const std::string& tag, float radius, Link<ITriggerAnt> ant, AntType type) {
  eng::GameObject* contact = TemplateChild(go, "Contact");
  contact->setTag(tag);
  contact->AddComponent<eng::CircleCollider2D>()->radius = radius;
  auto* trigger = contact->AddComponent<AntTrigger>();
  // The trigger sits on the child, so it is given the ant's own object here rather than the
  // contact's.
  trigger->antObj = &go;
  trigger->ant = std::move(ant);
  trigger->type = type;
}

}  // namespace game
