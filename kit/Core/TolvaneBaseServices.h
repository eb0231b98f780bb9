#pragma once
// The bundle of kit services handed to the advert start-up and to the advert
// chain it builds. Plain pointers to services the kit keeps for the whole run.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace kit {

class ILoggerService;
class IBuildInfoService;
class IDataService;
class IAnalyticsService;
class AdsService;
class IThreadingService;
class IUAService;

struct TolvaneBaseServices {
  ILoggerService* Logger = nullptr;
  IBuildInfoService* BuildInfo = nullptr;
  IDataService* Data = nullptr;
  IAnalyticsService* Analytics = nullptr;
  AdsService* Ads = nullptr;
  IThreadingService* Threading = nullptr;
  // The game's hook (a component implementing Tolvane::IExtension), or empty.
  eng::Ref<eng::Behaviour> Extension;
  IUAService* UaService = nullptr;
};

}  // namespace kit
