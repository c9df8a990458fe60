/*
 * Reads the tables and the messages from one folder beside the program, where strings.csv must be
 * readable for the load to finish.
 */
#include "support/MasterData.h"

#include "game/master/GameMessage.h"
#include "game/master/MasterTable.h"
#include "platform/Files.h"
#include "platform/Paths.h"

namespace tw {

std::string MasterDataFolder() {
    return Paths::Program() + "/content/master";
}

void LoadMasterData() {
    MasterTables::LoadFolder(MasterDataFolder());
    GameMessage::Load(Files::Read(MasterDataFolder() + "/strings.csv").value());
}

}  // namespace tw
