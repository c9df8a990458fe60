// What the parts of the specialities' screen share: the player's check-ins, the texts of its labels, and the sizes of
// its pictures and names.
#pragma once

#include "game/data/LocationSaveManager.h"
#include "game/data/UserDataManager.h"
#include "game/master/GameMessage.h"
#include "widgets/Label.h"

namespace tw::SpecialityShared {

/// The grid size of the frame that a speciality's picture is placed in.
inline constexpr int kSpecialityGrid = 2;
/// The size at which a label's printed width is compared with the name widths.
inline constexpr float kMeasureSize = 20;

inline LocationSaveManager& Location() {
    return UserDataManager::Instance().GetLocationManager();
}

inline void SetMessage(const Ref<Label>& label, GameMessage::eID id) {
    if (label) label->SetText(GameMessage::Get(id));
}

}  // namespace tw::SpecialityShared
