#pragma once
// The chitin reservation of a builder: one piece promised to the workshop
// upgrade, counted on the upgrade's `certificateChitin`. The upgrade is any
// object with that counter (the workshop's `Improvement`).

namespace game {

class CertififcateChitin {
 public:
  bool isActual = false;

  template <class Improvement>
  void Set(Improvement& improvement) {
    if (isActual) return;
    ++improvement.certificateChitin;
    isActual = true;
  }
  // Gives the piece back; the count never falls below 0.
  template <class Improvement>
  void Cancel(Improvement& improvement) {
    if (!isActual) return;
    if (improvement.certificateChitin > 0) --improvement.certificateChitin;
    isActual = false;
  }
  // The piece was delivered: the upgrade lowers its count itself when it
  // pays a crafted bundle.
  void Done() { isActual = false; }
  void Load(bool value) { isActual = value; }
  bool IsActual() const { return isActual; }
};

}  // namespace game
