#pragma once
// The parts every ant template builds alike: its child objects and their
// pictures, the body with its shadow, the holder of what the ant carries and
// the contact circle whose trigger tells the ant what it touches. Each part
// goes in as a child of the ant's object, in the order the template adds it.
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "game/AntScripts/Ant.h"

namespace game {

class AntWithFood;

eng::GameObject* TemplateChild(eng::GameObject& parent, const char* name);
eng::SpriteRenderer* AddPicture(eng::GameObject& go, const std::string& sprite, int order);
// "Body" (drawn at 10) and "Shadow" (at 9): the ant turns the one and moves
// the other. The body's picture.
eng::SpriteRenderer* AddBodyAndShadow(eng::GameObject& go, AntCore& ant, const std::string& body,
                                      const std::string& shadow);
// "PieceHolder", turned with the heading, with the hidden "Piece" that shows
// what the ant carries. The holder, for whatever else the kind carries.
eng::GameObject* AddPieceHolder(eng::GameObject& go, AntWithFood& ant, const std::string& pieceSprite);
// A hidden picture in the holder, drawn above the body.
eng::SpriteRenderer* AddCarried(eng::GameObject& holder, const char* name, const std::string& sprite);
// "Contact": a circle with the tag of the ant's kind, whose trigger tells the
// ant what it touches.
void AddContact(eng::GameObject& go, const std::string& tag, float radius, Link<ITriggerAnt> ant, AntType type);

}  // namespace game
