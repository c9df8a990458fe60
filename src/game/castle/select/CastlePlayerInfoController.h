#pragma once

#include <string>

#include "engine/Component.h"

namespace tw {

class CardData;
class CastleDataManager;
class CommonGageController;
class Label;
class Sprite;
struct RDHTownVisit;

/// The lord panel of the town screen: the town's name, the lord's level and experience, the town lord's portrait and
/// politics skill, and the castle's picture; for the own current town, or for an ally's town from its visit. A layout
/// may leave any part out.
class CastlePlayerInfoController : public Component {
    COMPONENT(CastlePlayerInfoController, Component);

public:
    static constexpr const char* NO_LORD = "-----";
    /// The castle's picture fills a frame of this many units.
    static constexpr float CASTLE_FRAME = 58;

    static constexpr int kNoCastle = -1;
    /// The building id of the town's first castle; kNoCastle when it has none.
    static int CastleIDOf(const CastleDataManager& town);
    /// The share of the level's way to the next that the lord has gone; 0 where the level has no next.
    static float ExpRatio(int exp, int level);

    void Setup() {}
    /// The own current town, whose castle is the building `castleID`.
    void UpdateDisp(int castleID);
    /// An ally's town, by its visit's reply; the name and level shown come from the reply.
    void FriendDisp(int castleID, const std::string& friendName, int friendLevel, const RDHTownVisit& visit);
    /// Takes the shown castle's picture again from the building pictures, which were loaded anew since: the old ones
    /// are gone, and a picture that still names them shows nothing.
    void RefreshCastle() { ShowCastle(m_CastleID); }

private:
    void ShowLord(const CardData* lord, int cardID);
    void ShowCastle(int castleID);
    void SetExp(float ratio);

    Ref<Label> m_LabelLv;
    Ref<Label> m_LabelName;
    Ref<CommonGageController> m_GageExp;
    Ref<Sprite> m_SpriteLord;
    Ref<Sprite> m_SpriteCastle;
    Ref<Sprite> m_SpriteCastleShadow;
    Ref<Label> m_LabelSkil;
    int m_CastleID = kNoCastle;
};

}  // namespace tw
