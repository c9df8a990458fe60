// A treasure box drawn as meshes among the widgets: a lacquered chest and its arched lid, painted from an atlas.
#pragma once

#include <memory>

#include "engine/Component.h"

namespace tw {

class Animation;
class Atlas;
class MeshRenderer;
struct AnimationState;
struct Mesh;

/// The box's clip "00" on its Animation: the closed box shakes ever harder, then the lid swings open on its hinge
/// while a glow rises from inside. Its normalised time runs from 0 at each Play to 1 at the clip's end and on past it;
/// the tab starts its flash at half.
///
/// The two meshes, body and lid, carry texture coordinates over their own pictures; SetTexture maps them onto where
/// a kind's atlas holds those pictures, so that every kind of box shares the two meshes.
class TreasureBoxOpenAnimation : public Component {
    COMPONENT(TreasureBoxOpenAnimation, Component);

public:
    static constexpr const char* CLIP_NAME = "00";
    static constexpr const char* SPRITE_BODY = "TreasureBox_Body";
    static constexpr const char* SPRITE_LID = "TreasureBox_Lid";

    /// Paints the body and the lid with a kind's pictures; a kind without them keeps the box as it was.
    void SetTexture(const std::shared_ptr<Atlas>& atlas);
    /// Starts the clip from its first frame.
    void Play();
    float NormalizedTime() const;

    Ref<MeshRenderer> m_TreasureBoxSkinnedMeshRendererA;
    Ref<MeshRenderer> m_TreasureBoxSkinnedMeshRendererB;

protected:
    void Start() override;

private:
    /// Gives a renderer its mesh with the coordinates moved onto one sprite of the atlas.
    static void Paint(MeshRenderer& renderer, const std::shared_ptr<const Mesh>& mesh, const Atlas& atlas,
                      const char* sprite);

    bool m_bStarted = false;
    Ref<Animation> m_Animation;
    std::shared_ptr<AnimationState> m_State;
    /// The meshes as the scene gave them, over their own pictures.
    std::shared_ptr<const Mesh> m_BodyMesh;
    std::shared_ptr<const Mesh> m_LidMesh;
};

}  // namespace tw
