// What the title's states share, inside this folder only: the windows and records that every state reads, and the
// words that more than one state says.
#pragma once

#include "game/api/RDHBase.h"
#include "game/data/DataBaseManager.h"
#include "game/data/SystemDataManager.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadAnimManager.h"

namespace tw::title {

/// The platform that the client names itself to the server, as eDevicePlatform numbers it.
inline constexpr int kDevicePlatform = 2;

inline constexpr const char* kOutdatedText = "たーんうぃっくほーるを\n最新版に更新してください。";

inline ErrorWindow& Error() {
    return *ErrorWindow::Instance;
}

inline DataBaseManager& DB() {
    return *DataBaseManager::Instance;
}

inline SystemDataManager& DeviceRecord() {
    return SystemDataManager::Instance();
}

/// The request did not reach the server, or the server refused it.
inline bool Failed(const RDHBase& reply) {
    return reply.IsErrorHappened() || !reply.Succeeded();
}

inline bool FadeInEnded() {
    return LoadAnimManager::Instance->IsEndFadeIn();
}

}  // namespace tw::title
