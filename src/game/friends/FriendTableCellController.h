// One row of a list of players: the commander's icon, the name, the castle level, how long ago, the relation, and the
// marks of a liked town, a favourite, a new ally and an unread letter, with the player's introduction.
#pragma once

#include "engine/Component.h"
#include "game/api/records/Battle.h"
#include "game/api/records/Social.h"
#include "game/ui/CastleListState.h"

namespace tw {

class HelperUnitData;
class Label;
class Sprite;
class UnitEditIconListButtonController;
namespace RDHTypes {
struct Friendship;
struct LikeHistory;
struct Mail;
}  // namespace RDHTypes

class FriendTableCellController : public Component {
    COMPONENT(FriendTableCellController, Component);

public:
    enum class eDispState { eNormal, eAccepted, eApplication, eProposed, eMail };

    static constexpr Vector3 IINE_ICON_DEFAULT_POS{232.8f, 0, 0};
    static constexpr Vector3 FAVORITE_ICON_DEFAULT_POS{180.9f, 0, 0};
    static constexpr Vector3 LABEL_WAIT_APPROVAL_POS{336.97f, -8, 0};
    static constexpr Vector3 IINE_ICON_AVOID_POS{232.8f, 0, 0};
    static constexpr Vector3 FAVORITE_ICON_AVOID_POS{15, 0, 0};
    /// Senders below this id are the administration and show its picture.
    static constexpr int ADMIN_ID_END = 10;

    /// A player; `unitdata` the figures of his lent squad when he is listed as a helper, else null; `bFriendCastle`
    /// for the single row over an ally's town, which passes eFriendTop.
    void UpdateData(const RDHTypes::Friendship& data, CastleList::eState listState,
                    const HelperUnitData* unitdata = nullptr, bool bFriendCastle = false);
    void UpdateData(const RDHTypes::Mail& data, CastleList::eState listState);
    void UpdateData(const RDHTypes::LikeHistory& data);
    /// A unit of a field battle: its owner, and its leader for the icon; the box beside it names the deck.
    void UpdateData(const RDHTypes::BattleUnitData& data, CastleList::eState listState);

    void SetDispState(eDispState state);
    /// By a relation: none and declined show nothing.
    void SetDispState(GameServer::eFriendState state);
    eDispState GetDispState() const { return m_DispState; }
    void SetActiveNew(bool active);
    /// The icon takes long touches except in the helper list.
    void SwitchFunctionIconLongTouch(CastleList::eState listState);
    Ref<UnitEditIconListButtonController> Icon() const { return m_Icon; }

private:
    void ShowIcon(int id, int level, int breaks, int pBreaks, int spBreaks, int arousal);
    void ShowLevel(int level);
    void ShowMarksAt(bool avoid);
    void ShowIntroduction(const std::string& text);
    void ShowLabelAt(Vector3 position, Vector3 scale);
    void ShowFigures(const HelperUnitData* unitdata);

    eDispState m_DispState = eDispState::eNormal;
    Ref<UnitEditIconListButtonController> m_Icon;
    Ref<Label> m_LabelLevel;
    Ref<Label> m_LabelName;
    Ref<Label> m_LabelLogin;
    Ref<Label> m_LabelWaitApproval;
    Ref<Sprite> m_SpriteMail;
    Ref<Sprite> m_SpriteIine;
    Ref<Sprite> m_SpriteFavorite;
    Ref<Sprite> m_SpriteNew;
    Ref<SceneObject> m_Introduction;
    Ref<Label> m_LabelIntroduction;
    /// The lent squad's soldiers, attack, defence and intelligence, with their captions.
    Ref<Label> m_LableSoldier;
    Ref<Label> m_LableAttack;
    Ref<Label> m_LableDefense;
    Ref<Label> m_LableIntelligence;
    Ref<SceneObject> m_SpriteIcon;
};

ENUM_NAMES(FriendTableCellController::eDispState, eNormal, eAccepted, eApplication, eProposed, eMail);

}  // namespace tw
