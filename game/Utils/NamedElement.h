#pragma once
// Labelled values for tunable tables authored with the scenes (the label only
// helps whoever edits the table).
#include <string>

#include "engine/core/Math.h"

namespace game {

template <class T>
struct NamedElement {
  std::string desc;
  T value{};
};

using NamedElementInt = NamedElement<int>;
using NamedElementFloat = NamedElement<float>;
using NamedElementBool = NamedElement<bool>;
using NamedElementString = NamedElement<std::string>;
using NamedElementVector2 = NamedElement<eng::Vector2>;
using NamedElementVector3 = NamedElement<eng::Vector3>;
using NamedElementVector2Int = NamedElement<eng::Vector2Int>;

}  // namespace game
