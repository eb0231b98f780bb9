#pragma once
// The defenders' record and the older tank record, on the shared ant record.
// Their members are the JSON keys, in file order, the ant record's first.
#include <cstdint>

#include "engine/json/Record.h"
#include "game/AntScripts/AntRecords.h"

namespace game::DB {

struct DefenderBD : AntBD {
  int32_t targetPursuitIndex = 0;
  int32_t maxPatroling = 0;

  ANT_RECORD_DERIVED(DefenderBD, AntBD, targetPursuitIndex, maxPatroling)
};

// Older saves' tanks; the tank caste now writes the attacker's record.
struct TankDB : AntBD {
  // No own fields: the ant record's members are all it writes.
  static TankDB* AntRecordType() { return nullptr; }
  static bool AntRecordFields(const TankDB& self, ::eng::json::detail::FieldWriter& visit) {
    return AntBD::AntRecordFields(static_cast<const AntBD&>(self), visit);
  }
  static bool AntRecordFields(TankDB& self, ::eng::json::detail::FieldReader& visit) {
    return AntBD::AntRecordFields(static_cast<AntBD&>(self), visit);
  }
};

}  // namespace game::DB
