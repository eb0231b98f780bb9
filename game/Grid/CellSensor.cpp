#include "game/Grid/CellSensor.h"

#include "engine/physics/Collider2D.h"
#include "game/Grid/Cell.h"

namespace game {

void CellSensor::OnMouseEnter() {
  if (Cell* c = cell.get()) c->MouseEnter();
}

void CellSensor::OnMouseDown() {
  if (Cell* c = cell.get()) c->MouseDown();
}

void CellSensor::OnMouseUp() {
  if (Cell* c = cell.get()) c->MouseUp();
}

void CellSensor::FollowCell() {
  if (auto* box = GetComponent<eng::BoxCollider2D>()) box->RefreshShape();
}

CellSensor* CellSensor::Attach(Cell& cell) {
  eng::GameObject* go = eng::GameObject::Create("CellSensor", cell.transform());
  const eng::Vector3 at = cell.transform()->position();
  go->transform()->setPosition({at.x, at.y, GridLayout::depth});
  auto* box = go->AddComponent<eng::BoxCollider2D>();
  // A hair smaller than the cell, so neighbouring sensors never touch and
  // cost the trigger physics no contact pairs.
  box->size = {GridLayout::stepX * 0.96f, GridLayout::stepY * 0.96f};
  box->isStatic = true;
  auto* sensor = go->AddComponent<CellSensor>();
  sensor->cell = &cell;
  return sensor;
}

}  // namespace game
