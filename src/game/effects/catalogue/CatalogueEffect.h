// What the catalogue's effects share: the random draws of their elements, the count of the puff builders, the rule
// lists that an owner and a builder hold together, and the effect object that drives one builder from its template.
#pragma once

#include <memory>
#include <vector>

#include "base/Random.h"
#include "engine/SceneObject.h"
#include "game/core/Helper.h"
#include "game/core/Ranges.h"
#include "game/effects/runtime/BuilderEffect.h"
#include "game/effects/runtime/EffectHelper.h"
#include "game/effects/runtime/UVRect.h"

namespace tw {

/// The catalogue's random draws besides those of Helper, all from the engine's shared generator. Each draw is a
/// statement of its own, so that the order of the draws is the order of the lines.
namespace EffectRandom {

/// A float between the range's ends, both included, whichever is the larger.
inline float Draw(const RangeF& range) {
    return range.GetRandom();
}

/// The entry of a non-empty list at Helper::GetIRandom() modulo its length.
template <class List>
const auto& Pick(const List& list) {
    return list[static_cast<size_t>(Helper::GetIRandom()) % list.size()];
}

/// How many of `slots` elements one request starts when each is born at `birthRate`: the whole part of the share
/// when that comes to one or more, else one with the share as its chance, or none. Draws only in the second case.
inline int BirthCount(float birthRate, int slots) {
    const float share = birthRate * static_cast<float>(slots);
    if (share >= 1) return static_cast<int>(share);
    return share > Random::Shared().Value() ? 1 : 0;
}

}  // namespace EffectRandom

/// The frame of the flat effects: the effect camera's camera-to-world matrix with its translation replaced by the
/// centre, so that points given in the camera's plane land round the centre, facing the camera. False without a
/// camera.
bool FlatFrame(const Vector3& centre, Matrix4& frame);

/// The count of a builder of puffs: how many it holds at once.
struct SmokeCountInitParam : EffectBuilderBase::InitParamBase {
    int m_smokeCount = 1;
    SmokeCountInitParam() = default;
    explicit SmokeCountInitParam(int smokeCount) : m_smokeCount(smokeCount) {}
    FIELDS(m_smokeCount);
};

/// One frame of a builder's elements that each live a life of their own, free at a rate of 0 or below: every living
/// element's rate falls by a frame of its life, `hide(i)` clears element i once its life has ended, and
/// `draw(i, param, delta)` draws one that lives on, `delta` being what its rate fell by. Whether any lives on.
template <class Param, class Hide, class Draw>
bool AgeElements(std::vector<Param>& params, int count, Hide&& hide, Draw&& draw) {
    bool anyAlive = false;
    for (int i = 0; i < count; ++i) {
        Param& param = params[i];
        if (!(param.lifeSpanRate > 0)) continue;
        const float delta = EffectHelper::GetRateDelta(param.lifeSpanSec);
        param.lifeSpanRate -= delta;
        if (param.lifeSpanRate <= 0) {
            hide(i);
            continue;
        }
        draw(i, param, delta);
        anyAlive = true;
    }
    return anyAlive;
}

/// A builder's tuning, shared by reference with whoever gave it, so that a change reaches the next request.
template <class Rule>
using RuleList = std::vector<std::shared_ptr<Rule>>;

/// Holds a single rule or a list of them the way the builders keep them: the entries are the caller's own rules, so
/// that a change to one reaches the builder; a single rule becomes a list of one.
template <class Rule>
class RuleRef {
public:
    void Set(const RuleList<Rule>& list) { m_list = list; }
    void Set(std::shared_ptr<Rule> rule) { m_list.assign(1, std::move(rule)); }

    int size() const { return static_cast<int>(m_list.size()); }
    /// Entry i, or null when the list is shorter or the entry empty.
    const Rule* At(int i) const { return i >= 0 && i < size() ? m_list[i].get() : nullptr; }
    const Rule* First() const { return At(0); }

private:
    RuleList<Rule> m_list;
};

/// What is wrong with a template's rule list, for the content check and for an effect that must then never play.
template <class Rule>
void ValidateRules(const RuleList<Rule>& rules, std::vector<std::string>& problems) {
    if (rules.empty() || !rules.front()) problems.emplace_back("m_rule needs at least one entry");
    for (const auto& rule : rules) {
        if (rule && !(rule->lifeSpanSec > 0)) problems.emplace_back("a rule's lifeSpanSec must be above 0");
    }
}

/// The effect object of one catalogue builder. Derived effects give the construction, the pose of each request and
/// the template's fields; `BuilderEffect` runs its life.
template <class BuilderT>
class CatalogueEffect : public BuilderEffect {
public:
    using Builder_t = BuilderT;

    BuilderT& GetBuilder() { return m_builder; }
    const BuilderT& GetBuilder() const { return m_builder; }

protected:
    EffectBuilderBase& Builder() override { return m_builder; }
    void StepBuilder() override { m_builder.Update(); }
    void DestBuilder() override { m_builder.Dest(); }

    /// A locator that the template has, which a working effect always has.
    SceneObject& Locator(int id = 0) const { return *GetLocator(id); }
    static Vector3 EulerOf(const SceneObject& locator) { return ToEuler(locator.Rotation()); }

    BuilderT m_builder;
};

/// A catalogue effect on one locator whose builder is built from the template's `m_initParam` and then runs on its
/// `m_rule`. Derived effects give the pose of each request and the template's checks.
template <class BuilderT, bool kOneShot, class InitParamT = typename BuilderT::InitParam,
          class RuleHolderT = std::shared_ptr<typename BuilderT::Rule>>
class RuledCatalogueEffect : public CatalogueEffect<BuilderT> {
public:
    using Rule = typename BuilderT::Rule;
    int GetLocatorCount() const override { return 1; }
    bool IsOneShotType() const override { return kOneShot; }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override {
        return ConstructWithRule(this->m_builder, m_rule, renderers, m_initParam);
    }

    InitParamT m_initParam;
    RuleHolderT m_rule;
};

}  // namespace tw
