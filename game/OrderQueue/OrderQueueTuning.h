#pragma once
// The order queue's scene values, authored in assets/tuning/order_queue.json:
// how many slots and shop cards, how many ants an order slot holds, the red
// bar's speeds, the press and hold times of the cards and slots, the drag
// ranges and the number of counter lines. Each value is checked on reading;
// a bad one is refused with a line naming the file and the field, and its
// default stays.
#include <string>
#include <vector>

#include "engine/json/Record.h"

namespace game {

struct OrderQueueTuning {
  int slotCount = 6;
  int shopCardCount = 8;
  int maxAntsCountInSlot = 4;
  float fillSpeed = 0.05f;
  int revertRedSliderSpeedKoff = 3;
  float timeToPress = 0.5f;          // a held shop card orders again after this
  float pressCooldown = 0.15f;       // then every this (real seconds)
  float slotPressCooldown = 0.2f;    // a held delete removes one ant every this
  float minDistanceToMagnet = 70;    // a dropped slot card lands on a slot this close
  float scaleFactor = 1.15f;         // a dragged card's scale
  std::vector<float> positionMaxMinX{-520, 520};
  std::vector<float> positionMaxMinY{-10, 160};
  int counterLines = 12;             // the last one is never assigned
  ANT_RECORD(OrderQueueTuning, slotCount, shopCardCount, maxAntsCountInSlot, fillSpeed, revertRedSliderSpeedKoff,
             timeToPress, pressCooldown, slotPressCooldown, minDistanceToMagnet, scaleFactor, positionMaxMinX,
             positionMaxMinY, counterLines)

  // Puts back the default of each field out of its range; one line per field.
  void Check(const std::string& file, std::vector<std::string>& errors);

  static std::string DefaultPath();
  static bool ReadFile(const std::string& path, OrderQueueTuning& out, std::vector<std::string>& errors);
  static const OrderQueueTuning& Current();
  static void SetCurrent(const OrderQueueTuning& tuning);
};

}  // namespace game
