// Lightning as jagged camera-facing ribbons. The straight lightning keeps one random shape between two points for a
// play, so that an active one flickers between shapes; the lightning line runs along a path of points, bent by
// control points that glide from one random target to the next, with a fine zigzag renewed on a timer of each bolt's
// own, fading in while requested and out when the requests stop. Both may draw wider flash lines of the same shape.
// LightningForce keeps a lightning line of its own requested.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "game/effects/catalogue/CatalogueEffect.h"
#include "game/effects/runtime/PrimLineBuilder.h"

namespace tw {

class EffectStraightLightningBuilder : public EffectBuilderBase,
                                       public SingleRenderers<EffectStraightLightningBuilder> {
public:
    struct InitParam : EffectBuilderBase::InitParamBase {
        int m_lineCount = 1;
        int m_jointCount = 2;
        bool m_flashFlg = false;
        InitParam() = default;
        InitParam(int lineCount, int jointCount, bool flashFlg)
            : m_lineCount(lineCount), m_jointCount(jointCount), m_flashFlg(flashFlg) {}
        FIELDS(m_lineCount, m_jointCount, m_flashFlg);
    };
    struct Rule {
        /// The length of a play in seconds.
        float updateFrameTiming = 0;
        /// Each joint's width; its max also bounds the jitter of a bundle.
        RangeF widthRange;
        RangeF zigzagRange;
        /// The joints drift during a play.
        bool isZigzagMove = false;
        /// Units a second.
        RangeF zigzagMoveLevel;
        /// The displacement fades to nothing towards that end.
        bool startPointFixFlg = false;
        bool endPointFixFlg = false;
        /// All bolts share one arc and differ by a jitter only.
        bool bundleFlg = false;
        /// Fade out over the second half of each play.
        bool fadeFlg = false;
        float flashWidthScale = 1;
        std::vector<std::shared_ptr<UVRect>> UV;
        /// u a second along the bolt.
        RangeF scrollUVSpeed;
        std::vector<ColorSet> color;
        /// Entry k goes with colour k; a bolt whose entry is missing flashes in its own colour.
        std::vector<ColorSet> flashColor;
        FIELDS(updateFrameTiming, widthRange, zigzagRange, isZigzagMove, zigzagMoveLevel, startPointFixFlg,
               endPointFixFlg, bundleFlg, fadeFlg, flashWidthScale, UV, scrollUVSpeed, color, flashColor);
    };
    struct Param {
        std::vector<Vector3> zigzagOffset;
        std::vector<Vector3> zigzagMoveLevel;
        float scrollUVSpeed = 0;
        ColorSet color;
        ColorSet flashColor;
    };

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<EffectStraightLightningBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    /// A running play follows the points at its next update.
    void SetPos(const Vector3& startPoint, const Vector3& endPoint);
    /// A new shape; while a play runs it changes nothing and is true.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();

    const PrimLineBuilder& Prim() const { return m_primLine; }
    const PrimLineBuilder& Flash() const { return m_primLineFlash; }
    const std::vector<Param>& Params() const { return m_param; }
    Vector3 StartPoint() const { return m_startPoint; }
    Vector3 EndPoint() const { return m_endPoint; }

private:
    /// How a bundle of bolts lies: the side that they are pushed to, turned at random about the bolt's axis, and
    /// how far; a plain bolt has no push.
    struct Bundle {
        Vector3 side{1, 0, 0};
        float size = 0;
    };

    /// The envelope of the displacement at joint v, half of the joints on each side of the middle.
    float Envelope(int v, bool start, bool end) const;
    /// Every bolt's colour, flash colour and scroll speed for a play.
    void PickColours(const Rule& rule);
    Bundle BundleOf(const Rule& rule) const;
    /// The displacement of joint v from the straight line: the bundle's push and a jitter as wide as the widest bolt,
    /// or for a plain bolt a zigzag in each axis, both under the envelope.
    Vector3 ZigzagOffset(const Rule& rule, const Bundle& bundle, int v) const;

    PrimLineBuilder m_primLine;
    PrimLineBuilder m_primLineFlash;
    int m_lightningCount = 0;
    int m_jointCount = 0;
    std::vector<Param> m_param;
    float m_frameCount = 0;
    float m_frameCountMax = 0;
    bool m_flashFlg = false;
    Vector3 m_startPoint{0};
    Vector3 m_endPoint{0};
    bool m_isZigzagMove = false;
    bool m_isFadeout = false;
    bool m_changeVertices = false;
    std::shared_ptr<Rule> m_rule;
};

class EffectLightningLineBuilder : public EffectBuilderBase, public SingleRenderers<EffectLightningLineBuilder> {
public:
    struct InitParam : EffectBuilderBase::InitParamBase {
        int m_lineCount = 1;
        int m_jointCount = 2;
        int m_pathCount = 2;
        int m_controlPointCount = 0;
        bool m_flashFlg = false;
        InitParam() = default;
        InitParam(int lineCount, int jointCount, bool flashFlg)
            : m_lineCount(lineCount), m_jointCount(jointCount), m_flashFlg(flashFlg) {}
        /// A path of fewer than two points becomes two, and a negative control point count none.
        InitParam(int lineCount, int jointCount, int pathCount, int controlPointCount, bool flashFlg)
            : m_lineCount(lineCount),
              m_jointCount(jointCount),
              m_pathCount(std::max(pathCount, 2)),
              m_controlPointCount(std::max(controlPointCount, 0)),
              m_flashFlg(flashFlg) {}
        FIELDS(m_lineCount, m_jointCount, m_pathCount, m_controlPointCount, m_flashFlg);
    };
    struct Rule {
        /// Seconds a control point takes to reach its next target.
        float cpUpdateTimingSec = 0;
        /// What a bolt's zigzag timer loses each frame, drawn at each renewal.
        RangeF zzUpdateTimingSec;
        RangeF widthRange;
        RangeF controlPointRange;
        RangeF zigzagRange;
        bool startPointFixFlg = false;
        bool endPointFixFlg = false;
        /// Every bolt's control points follow the first bolt's.
        bool bundleFlg = false;
        /// Each zigzag fades out over the last quarter of its timer.
        bool zzUpdateTimingFadeFlg = false;
        /// Seconds to fade out; fading in takes half as long.
        float fadeSpeed = 0;
        float flashWidthScale = 1;
        std::vector<std::shared_ptr<UVRect>> uvRect;
        std::vector<ColorSet> color;
        std::vector<std::shared_ptr<UVRect>> flashUVRect;
        std::vector<ColorSet> flashColor;
        FIELDS(cpUpdateTimingSec, zzUpdateTimingSec, widthRange, controlPointRange, zigzagRange, startPointFixFlg,
               endPointFixFlg, bundleFlg, zzUpdateTimingFadeFlg, fadeSpeed, flashWidthScale, uvRect, color, flashUVRect,
               flashColor);
    };
    struct Param {
        /// The last four targets of each curve point, oldest first.
        std::array<std::vector<Vector3>, 4> controlPointOffset;
        std::vector<Vector3> zigzagOffset;
        float zzUpdateTimingSec = 0;
        float zzUpdateTimingRate = 0;
        ColorSet color;
        ColorSet flashColor;
    };

    bool Construct(const EffectRenderers& effectRenderer, const InitParam& initParam);
    using SingleRenderers<EffectLightningLineBuilder>::Construct;
    void SetRule(std::shared_ptr<Rule> rule) { m_rule = std::move(rule); }
    /// Kept by reference, and read at every request and update; only its first `m_pathCount` points are used.
    void SetPath(const std::vector<Vector3>& path) { m_pathPoint = &path; }
    /// Starts when not alive, and raises the opacity; true once there is a rule and a path.
    bool Request() override;
    void Update();
    bool Kill() override;
    void Dest();
    /// The bolts' average centre line without the zigzag, one point a joint, as of the last update.
    const std::vector<Vector3>& GetBaseCalcPoint() const { return m_baseCalcPoint; }
    float AlphaRate() const { return m_alphaRate; }

    const PrimLineBuilder& Prim() const { return m_primLine; }

private:
    /// The path points in use, and the curve points that go with them.
    int PathCount() const;
    int CurveCount(int pathCount) const { return pathCount + m_controlPointCount * (pathCount - 1); }
    Vector3 NewTarget() const;
    /// The curve's control points move on to fresh targets each time their timer runs out; the later bolts of a
    /// bundle take the first one's.
    void MoveControlPoints(const Rule& rule, int curves);
    /// Each bolt whose timer runs out draws new zigzag offsets and widths for its joints.
    void RedrawZigzags(const Rule& rule);
    /// Places every joint along the path, the curve and the bolt's zigzag, and keeps the bolts' mean points.
    void DrawBolts(const Rule& rule, int paths, int curves);

    PrimLineBuilder m_primLine;
    PrimLineBuilder m_primLineFlash;
    int m_lightningCount = 0;
    int m_jointCount = 0;
    int m_pathCount = 0;
    int m_controlPointCount = 0;
    bool m_flashFlg = false;
    std::shared_ptr<Rule> m_rule;
    std::vector<Param> m_param;
    float m_cpUpdateTimingRate = 0;
    float m_alphaRate = 0;
    const std::vector<Vector3>* m_pathPoint = nullptr;
    std::vector<Vector3> m_baseCalcPoint;
    /// The curve points of the bolt being drawn, kept so that an update allocates nothing.
    std::vector<Vector3> m_curvePoint;
};

class EffectStraightLightning : public CatalogueEffect<EffectStraightLightningBuilder> {
    COMPONENT(EffectStraightLightning, CatalogueEffect);

public:
    using Rule = EffectStraightLightningBuilder::Rule;
    int GetLocatorCount() const override { return 2; }
    bool IsOneShotType() const override { return false; }

protected:
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override { m_builder.SetPos(Locator(0).Position(), Locator(1).Position()); }
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    EffectStraightLightningBuilder::InitParam m_initParam;
    std::shared_ptr<Rule> m_rule;
};

class EffectLightningLine : public CatalogueEffect<EffectLightningLineBuilder> {
    COMPONENT(EffectLightningLine, CatalogueEffect);

public:
    using Rule = EffectLightningLineBuilder::Rule;
    int GetLocatorCount() const override { return m_locatorCount; }
    bool IsOneShotType() const override { return false; }

protected:
    /// Takes every locator it finds, at least `m_locatorCount` of them.
    void FindLocatorComponentsAndSetting() override;
    bool ConstructBuilder(const EffectRenderers& renderers) override;
    void Pose() override;
    void ValidateBuilder(std::vector<std::string>& problems) const override;

    EffectLightningLineBuilder::InitParam m_initParam;
    std::shared_ptr<Rule> m_rule;
    int m_locatorCount = 2;

private:
    /// The locators' world positions, refilled at each request.
    std::vector<Vector3> m_path;
};

/// Keeps a lightning line of its own requested: it makes a copy of its template below itself when it starts, and
/// requests the copy whenever the copy is not alive.
class LightningForce : public Component {
    COMPONENT(LightningForce, Component);

protected:
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    /// The lightning line to copy, an inactive object of the scene or template.
    Ref<EffectLightningLine> m_lightningTemplate;
    Ref<EffectLightningLine> mLightning;
};

}  // namespace tw
