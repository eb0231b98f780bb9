#pragma once
// The shop glue the hub reaches: interstitial adverts and the premium offer.
namespace game {

class IAdvertService {
 public:
  virtual ~IAdvertService() = default;
  // The timed interstitial ("inter_on_timer"), when its own conditions allow.
  virtual void ShowAdInterstitial() = 0;
};

// The donate shop manager's part in the premium-pack offer.
class IDonateShop {
 public:
  virtual ~IDonateShop() = default;
  virtual bool PremiumRoutineRunning() const = 0;
  virtual void SetPremiumRoutineRunning(bool running) = 0;
  // Advances the premium offer's state machine (`OffersAutomate`).
  virtual void CheckPremiumSubscrabtion() = 0;
  // Pays a price in soft currency when the player has it; false (nothing
  // paid) otherwise.
  virtual bool BuyIfEnough(int /*price*/) { return false; }
  // Opens the shop.
  virtual void Open() {}
  // The no-ads offer checks whether it should start.
  virtual void CheckNoAds() {}
};

}  // namespace game
