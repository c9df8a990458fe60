#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/core/assets/AssetTicket.h"
#include "game/master/MasterTable.h"
#include "platform/Worker.h"

namespace tw {

/// Fetches the master-data bundle and parses its tables on a worker thread, while frames go on. The tables are
/// replaced together, in the frame in which the state becomes eLoaded; a load that fails replaces none of them.
class DataBaseManager : public Component {
    COMPONENT(DataBaseManager, Component);

public:
    enum class eLoadState { eIdle, eLoading, eLoaded, eError };

    static inline Ref<DataBaseManager> Instance;

    /// Starts a load, unless one is running. True when that means a real download, because the cache lacks the bundle.
    bool Load();
    eLoadState GetLoadState() const { return m_LoadState; }
    /// One line for every load that has failed.
    const std::string& GetLoadErrorStr() const { return m_LoadErrorStr; }

private:
    void Awake() override;
    void Update() override;

    void WaitForBundle();
    void StartParsing();
    void FinishParsing();
    void Fail(const std::string& reason);

    eLoadState m_LoadState = eLoadState::eIdle;
    std::string m_LoadErrorStr;
    AssetTicket m_ABHandle = kNoTicket;
    /// The worker's until it is done.
    std::vector<MasterTables::Installer> m_parsed;
    /// Null unless tables are being parsed.
    std::unique_ptr<Worker> m_worker;
};

}  // namespace tw
