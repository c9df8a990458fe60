// The dimension slash: for every target a slash bursts on it, as many strokes as the attacks it takes, while an
// after-image of the attacker dashes from the attacker to it and lands; a target felled by a deadly blow shows a label
// that pops up in place of the strokes. It ends when it is deactivated.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/battle/effect/skill/SkillAnimKit.h"
#include "game/master/GridCell.h"

namespace tw {

class Atlas;
class Template;

class BattleSkillDimSlash : public SkillAnimEffect {
    COMPONENT(BattleSkillDimSlash, SkillAnimEffect);

public:
    /// The slots of the template array that the slash reads.
    static constexpr size_t kSlashSlot = 0, kAfterImageSlot = 3;
    /// A deadly blow's label holds the root burst at least this long.
    static constexpr float kDeadlyLabelSeconds = 2.5f;

    /// Someone on the board: where it stands in the world and on the grid, and, for the attacker, how it is drawn.
    struct Figure {
        Vector3 world{0};
        GridCell cell{};
        std::shared_ptr<Atlas> atlas;
        std::string sprite;
        /// How large the attacker's picture stands in the world; none leaves the after-image at its template's size.
        Vector2 size{0};
    };
    struct Target {
        Figure figure;
        /// The strokes that it takes.
        int attacks = 1;
        bool deadly = false;
    };

    /// `attack_num` and `deadlyBlow` hold, for each target, its attacks and whether each is a deadly blow.
    void SetParams(BattleUnit& attacker, Vector3 pos, const std::vector<BattleUnit*>& targets,
                   const std::vector<int>& attack_num, const std::vector<std::vector<bool>>& deadlyBlow,
                   const skillfx::Skill* elem);
    void SetParams(const Figure& attacker, const std::vector<Target>& targets, const skillfx::Skill* elem);
    /// The after-image's picture for a dash from `from` to `to`: the attacker's name without its last three letters,
    /// then the facing of the dash and its fifth frame.
    static std::string DashSprite(const std::string& attackerSprite, GridCell from, GridCell to);
    void Deactivate() override;

    const std::vector<Ref<SceneObject>>& slashes() const { return m_newObject; }
    const std::vector<Ref<SceneObject>>& afterImages() const { return m_AfterImage; }

protected:
    void Update() override;

private:
    std::shared_ptr<Template> TemplateAt(size_t slot) const;
    /// The slash over one target, or the label over a felled one; how long it plays.
    float SlashAt(const Template& slash, const Ref<SceneObject>& root, const Target& target);
    /// The attacker's after-image that dashes to the target.
    void DashTo(const Template& afterImage, const Ref<SceneObject>& root, const Figure& attacker, const Target& target);

    std::vector<std::shared_ptr<Template>> m_templates;
    std::vector<Ref<SceneObject>> m_newObject;
    std::vector<Ref<SceneObject>> m_AfterImage;
    skillfx::eTint m_effectColor = skillfx::eTint::None;
    Color m_color{1, 1, 1, 1};
    int m_particleStartColor = -1;
    Ref<SceneObject> m_colorChangeObject;
};

}  // namespace tw
