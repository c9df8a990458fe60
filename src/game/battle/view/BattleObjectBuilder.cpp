#include "game/battle/view/BattleObjectBuilder.h"

#include "game/battle/model/BattleMapObject.h"
#include "game/battle/view/BattleLook.h"
#include "game/battle/view/BattleObject.h"
#include "widgets/Atlas.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(BattleObjectBuilder) {}

std::shared_ptr<Atlas> BattleObjectBuilder::ChipAtlas() {
    return Atlas::Load("BattleMap");
}

Ref<SceneObject> BattleObjectBuilder::CreateUpperChip(const std::string& spriteName) {
    return MakeChip(spriteName);
}

Ref<SceneObject> BattleObjectBuilder::MakeChip(const std::string& spriteName) {
    const Ref<SceneObject> chip = SceneObject::Create(spriteName, Object());
    const Ref<Sprite> sprite = chip->AddComponent<Sprite>();
    sprite->SetAtlas(ChipAtlas());
    sprite->SetPivot(Pivot::Bottom);
    const Ref<BattleObject> object = chip->AddComponent<BattleObject>();
    object->SetSprite(sprite);
    object->SetSize({1, 1});
    object->SetTextureNameDirect(spriteName);
    object->SetSpriteSize(Vector2(BattleUtil::kChipPictureSize));
    return chip;
}

Ref<SceneObject> BattleObjectBuilder::CreateTerrain(int id) {
    const Ref<SceneObject> chip = MakeChip(BattleMapObject::SpriteName(id));
    chip->GetComponent<BattleObject>()->Setup(id);
    return chip;
}

}  // namespace tw

namespace tw {

Ref<SceneObject> BattleObjectBuilder::CreateObject([[maybe_unused]] int id) {
    // TODO(battle): instantiate the building template with its four sprites once battle buildings are shown.
    return {};
}

}  // namespace tw
