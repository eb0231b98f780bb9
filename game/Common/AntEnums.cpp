/*
 * Turns ant kinds and card rarities into fixed English names. The returned pointers refer to
 * string literals, so callers need not free or copy them.
 */
#include "game/Common/AntEnums.h"

namespace game {

const char* ToString(AntSubType v) {
  switch (v) {
    case AntSubType::Default: return "Default";
    case AntSubType::Seeker: return "Seeker";
    case AntSubType::Adventurer: return "Adventurer";
    case AntSubType::Cartographer: return "Cartographer";
    case AntSubType::Loader: return "Loader";
    case AntSubType::Hopper: return "Hopper";
    case AntSubType::Attacker: return "Attacker";
    case AntSubType::Defender: return "Defender";
    case AntSubType::Bodyguard: return "Bodyguard";
    case AntSubType::Builder: return "Builder";
    case AntSubType::UniversalQueen: return "UniversalQueen";
    case AntSubType::QueenOfFields: return "QueenOfFields";
    case AntSubType::SkirmishQueen: return "SkirmishQueen";
    case AntSubType::Tank: return "Tank";
  }
  // Reached by a number outside the enumeration, such as a cast from stored data. Leaving out a
  // default case lets compilers warn when a new kind has no name here.
  return "?";
}

const char* ToString(CardRarity v) {
  switch (v) {
    case CardRarity::Common: return "Common";
    case CardRarity::Rare: return "Rare";
    case CardRarity::Epic: return "Epic";
    case CardRarity::Legendary: return "Legendary";
  }
  return "?";
}

}  // namespace game
