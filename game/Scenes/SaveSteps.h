#pragma once
// The world save's and the world load's steps, each list in its fixed order
// and in one place (SaveSteps.cpp). A step names the keys it writes or reads
// and holds its work; a step whose objects the level does not have yet holds
// no work, so its keys keep their place in the order and the part that
// brings those objects fills in just that entry.
//
// The order matters to the file only through the keys (the load reads by
// key), but it fixes which records already exist when a component's own save
// adds further ones, and which objects the later load steps can refer to.
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

class Save;

// A failure already reported (by the file layer or the component that
// refused its record): the save or load stops there without a second report.
struct ReportedFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct SaveStep {
  std::string keys;                 // the keys, or what the step does
  std::function<void(Save&)> work;  // empty: reserved for a part still to come
  bool Reserved() const { return !work; }
};

std::vector<SaveStep> WorldSaveSteps();
std::vector<SaveStep> WorldLoadSteps();

// The key of a numbered record of a kind: name + number, or name + "#" +
// number when the name ends in a digit ("Ladybug2#0"), so that "Ladybug" + 20
// and "Ladybug2" + 0 never meet. The kind's other keys (name + "FS" + number,
// name + "Pos") keep the plain form.
std::string NumberedKey(const std::string& name, int number);
// The key the load reads a numbered record under: the "#" form when the
// store has it, else the plain one of older saves.
class SaveRecordStore;
std::string NumberedKeyToRead(const SaveRecordStore& store, const std::string& name, int number);

}  // namespace game
