#include "support/MasterData.h"

#include "game/master/MasterTable.h"
#include "platform/Paths.h"

namespace tw {

std::string MasterDataFolder() {
    return Paths::Program() + "/content/master";
}

void LoadMasterData() {
    MasterTables::LoadFolder(MasterDataFolder());
}

}  // namespace tw
