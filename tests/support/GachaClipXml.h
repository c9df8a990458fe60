// The draw's clip with every part bound to a bare object, for the tests of the clip and of the presentation.
#pragma once

#include <string>

namespace tw::testing_clip {

/// A clip object named "Clip" whose parts are bare objects; `attributes` go on the clip itself.
inline std::string ClipXml(const std::string& attributes = "") {
    // This text begins inside the clip's opening tag: its first lines are the last attributes, and
    // the ">" after m_TextureFusumaRare ends the tag. The closing tag at the end belongs to the
    // same object. Objects in a Repeat share one bind name, so that each array field gets as many
    // entries as the count: six circles, cores and energy balls, nine sikiri, three cut lights and
    // traces. Nothing here fills in {i}; it reaches the scene loader as it stands.
    static constexpr const char* kRest = R"(
    m_TextureArmorNormal="armour_n" m_TextureArmorRare="armour_r" m_TextureArmorSRare="armour_sr"
    m_TextureArmorSSRare="armour_ssr" m_TextureArmorURare="armour_ur" m_TextureFusumaFree="door_free"
    m_TextureFusumaRare="door_rare">
                <Object name="BG00" bind="m_RendererBG00">
                  <Sprite name="m__fusuma_cahnge__L" atlas="none"/>
                  <Sprite name="Wall" atlas="none" sprite="wall"/>
                </Object>
                <Object name="BG00a" bind="m_RendererBG00a"/>
                <Object name="BG01" bind="m_RendererBG01"/>
                <Object name="ItemA" bind="m_RendererItemA"/>
                <Object name="ItemB" bind="m_RendererItemB"/>
                <Object name="Busi00" bind="m_RendererBusi00"><Sprite name="Armor" atlas="none"/></Object>
                <Object name="Fusuma00" bind="m_RendererFusuma00"><Sprite name="Door" atlas="none"/></Object>
                <Repeat count="6">
                  <Object name="Circle{i}" bind="m_RendererCircleArray"><MeshRenderer name="Mesh"/></Object>
                  <Object name="Core{i}" bind="m_RendererCoreArray"><MeshRenderer name="Mesh"/></Object>
                  <Object name="Energy{i}" bind="m_RendererEnergyBallArray"><MeshRenderer name="Mesh"/></Object>
                </Repeat>
                <Repeat count="9"><Object name="Sikiri{i}" bind="m_RendererSikiriArray"/></Repeat>
                <Repeat count="3">
                  <Object name="CutLight{i}" bind="m_RendererCutLightArray"/>
                  <Object name="Trace{i}" bind="m_RendererWeaponTraceArray"><MeshRenderer name="Mesh"/></Object>
                </Repeat>
                <Object name="BallUp" bind="m_RendererBallUp"/>
                <Object name="BallCenter" bind="m_RendererBallCenter"><MeshRenderer name="Mesh"/></Object>
                <Object name="WhitePlane" bind="m_RendererWhitePlane"><MeshRenderer name="Mesh"/></Object>
                <Object name="ScreenFilter" bind="m_RendererScreenFilter00"><Sprite name="Edge" atlas="none"/></Object>
                <Object name="CenterLine" bind="m_RendererCenterLineEff"><MeshRenderer name="Mesh"/></Object>
                <Object name="CharaImage" bind="m_RendererCharaImage"/>
                <Object name="CharaEffect" bind="m_RendererCharaEffect"><MeshRenderer name="Mesh"/></Object>
              </Object>
)";
    // The attributes go in unescaped, so they must be whole name="value" pairs, and none may
    // repeat a name that the tag already has. With active="false" the tag starts <Object
    // name="Clip" script="ShopGachaAnim" active="false" and goes on with the textures; the line
    // break that opens kRest keeps the two apart. An empty string leaves just white space there.
    return R"(<Object name="Clip" script="ShopGachaAnim" )" + attributes + kRest;
}

}  // namespace tw::testing_clip
