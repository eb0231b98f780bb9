#include "kit/Core/KitStandIns.h"

#include <filesystem>
#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Settings.h"
#include "kit/Core/Tolvane.h"

namespace kit {

}  // namespace kit
