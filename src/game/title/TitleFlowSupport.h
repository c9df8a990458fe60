// What the title's states share, inside this folder only: the windows and records that every state reads, and the
// words that more than one state says.
#pragma once

#include "game/data/DataBaseManager.h"
#include "game/data/SystemDataManager.h"
#include "game/ui/ErrorWindow.h"
#include "game/ui/LoadAnimManager.h"

namespace tw::title {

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

inline bool FadeInEnded() {
    return LoadAnimManager::Instance->IsEndFadeIn();
}

}  // namespace tw::title
