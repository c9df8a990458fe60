/*
 * Steps a sprite through a list of pictures, and lets a manager run one such player at a time by
 * name. Count adds up updates until the current picture's hold is over; then NextFrame picks the
 * next index, and SpriteHack shows it and takes its hold. A manager knows its players only after
 * Setup. SwitchTo stops the current one before it enables another, and the manager's Update stops
 * a player that has finished.
 */
#include "game/effects/runtime/FlipbookAnimation.h"

#include <algorithm>

#include "game/core/Frame.h"
#include "widgets/Sprite.h"

namespace tw {

DEFINE_COMPONENT(FlipbookPlayer) {
    SETTINGS(mAnimName, mAtlas, mAnimType, mSpriteName, m_AnimInfo);
}

void FlipbookPlayer::Setup() {
    mSprite = GetComponent<Sprite>();
    if (!mSprite || !mAtlas || m_AnimInfo.size() < SPRITE_MIN) return;
    SpriteHack();
    mbPlaying = true;
}

void FlipbookPlayer::Reset() {
    mAnimIdx = 0;
    mFrameCount = 0;
    mAnimVec = false;
    SpriteHack();
}

void FlipbookPlayer::SpriteHack() {
    if (!mSprite || mAnimIdx >= std::ssize(mSpriteName)) return;
    if (mAtlas && mAtlas != mSprite->GetAtlas()) mSprite->SetAtlas(mAtlas);
    mSprite->SetSpriteName(mSpriteName[mAnimIdx]);
    TakeHold();
}

void FlipbookPlayer::Validate(std::vector<std::string>& problems) const {
    if (!mSpriteName.empty() && mSpriteName.size() != m_AnimInfo.size()) {
        problems.push_back("mSpriteName and m_AnimInfo must be equally long");
    }
}

void FlipbookPlayer::Count(float updates) {
    if (!mSprite || m_AnimInfo.size() < SPRITE_MIN) return;
    mFrameCount += updates;
    if (mFrameCount < mEndFrame) return;
    NextFrame();
    SpriteHack();
    // The excess is dropped: with mEndFrame 4 and 1.5 updates a call, the count runs 1.5, 3, 4.5,
    // so the picture changes on the third call and counting restarts from 0, not 0.5.
    mFrameCount = 0;
}

void FlipbookPlayer::TakeHold() {
    if (mAnimIdx >= std::ssize(m_AnimInfo)) return;
    const clsAnimSet& holds = m_AnimInfo[mAnimIdx];
    // m_FrameBack counts only for PingPong on the way back. NextFrame turns mAnimVec round on
    // reaching the last picture, so that picture already uses its back hold, and picture 0 its
    // front hold.
    mEndFrame = mAnimType == eAnimType::PingPong && mAnimVec ? holds.m_FrameBack : holds.m_FrameFront;
}

void FlipbookPlayer::NextFrame() {
    const int last = static_cast<int>(m_AnimInfo.size()) - 1;
    switch (mAnimType) {
        case eAnimType::Loop: mAnimIdx = mAnimIdx < last ? mAnimIdx + 1 : 0; break;
        case eAnimType::OneShot:
            // Tested before the index moves, so the last picture is held for its full time: with 3
            // pictures, the step from 1 to 2 keeps playing and the next one ends it at 2.
            if (mAnimIdx >= last) mbPlaying = false;
            mAnimIdx = std::min(mAnimIdx + 1, last);
            break;
        case eAnimType::PingPong:
            mAnimIdx = std::clamp(mAnimIdx + (mAnimVec ? -1 : 1), 0, last);
            // With last = 2 the index runs 0, 1, 2, 1, 0, 1, so the end pictures are not shown
            // twice in a row.
            if (mAnimIdx == 0 || mAnimIdx == last) mAnimVec = mAnimIdx == last;
            break;
    }
}

DEFINE_COMPONENT(FlipbookAnimation) {}

void FlipbookAnimation::Update() {
    if (mAtlas) Count(1);
}

DEFINE_COMPONENT(FlipbookAnimationNotEditor) {
    SETTINGS(setNameWithMakePixelPerfect);
}

void FlipbookAnimationNotEditor::SpriteHack() {
    Super::SpriteHack();
    if (!mSprite || !setNameWithMakePixelPerfect) return;
    if (mSprite->DrawType() == SpriteType::Simple) return mSprite->FitToPicture();

    const AtlasSprite* picture = mSprite->GetAtlasSprite();
    if (!picture) return;
    mSprite->SetSize(picture->outer.Size());
    if (const FrameCallback& callback = mUnit ? mUnit : mSubUnit) callback(mAnimIdx);
}

void FlipbookAnimationNotEditor::Start() {
    Setup();
    mSpeed = 1;
}

void FlipbookAnimationNotEditor::Update() {
    Count(Frame::GetTimeScale() * mSpeed);
}

DEFINE_COMPONENT(FlipbookManager) {}

void FlipbookManager::Setup() {
    if (std::exchange(m_isSetUp, true)) return;
    for (const Ref<FlipbookPlayer>& player : FindPlayers()) {
        player->Setup();
        // The first player of a name is kept; a later one with that name is switched off below but
        // cannot be reached by name.
        m_AnimationDictionary.emplace(player->mAnimName, player);
        Switch(*player, false);
    }
}

bool FlipbookManager::IsPlaying(const std::string& animName) const {
    const auto player = PlayerOf(animName);
    return player && player->IsPlaying();
}

void FlipbookManager::Stop() {
    m_CurrentAnimName.clear();
    if (const auto player = std::exchange(m_currentAnim, nullptr)) Switch(*player, false);
}

void FlipbookManager::SetAtlas(const std::shared_ptr<Atlas>& atlas) {
    // Has to come first, since the loop reaches only players already in the dictionary. Their
    // sprites take the atlas when SpriteHack next shows a picture.
    Setup();
    for (const auto& [name, player] : m_AnimationDictionary) player->mAtlas = atlas;
}

int FlipbookManager::frame() const {
    return m_currentAnim ? Truncate(m_currentAnim->frame()) : 0;
}

void FlipbookManager::Update() {
    if (m_currentAnim && !m_currentAnim->IsPlaying()) Stop();
}

Ref<FlipbookPlayer> FlipbookManager::PlayerOf(const std::string& animName) const {
    const auto found = m_AnimationDictionary.find(animName);
    return found == m_AnimationDictionary.end() ? nullptr : found->second;
}

Ref<FlipbookPlayer> FlipbookManager::SwitchTo(const std::string& animName, bool bReset) {
    const auto player = PlayerOf(animName);
    // An unknown name leaves the current animation running.
    if (!player) return nullptr;
    Stop();
    m_currentAnim = player;
    m_CurrentAnimName = animName;
    // Without bReset the player goes on from the index it had reached.
    if (bReset) player->Reset();
    Switch(*player, true);
    return player;
}

/// A player that is off already, or on a hidden object, gets no OnDisable.
void FlipbookManager::Switch(FlipbookPlayer& player, bool on) {
    player.SetEnabled(on);
    if (!on) player.mbPlaying = false;
}

DEFINE_COMPONENT(FlipbookAnimationManager) {}

Ref<FlipbookAnimation> FlipbookAnimationManager::GetContainAnim(const std::string& key) const {
    return PlayerOf(key).As<FlipbookAnimation>();
}

std::vector<Ref<FlipbookPlayer>> FlipbookAnimationManager::FindPlayers() const {
    const auto players = Object()->GetComponentsInChildren<FlipbookAnimation>();
    return {players.begin(), players.end()};
}

DEFINE_COMPONENT(FlipbookAnimationManagerNotEditor) {}

void FlipbookAnimationManagerNotEditor::Play(const std::string& animName, bool bReset, float coefficient) {
    Setup();
    // The cast fits because this manager's FindPlayers collects FlipbookAnimationNotEditor
    // components.
    if (const auto player = SwitchTo(animName, bReset)) player.As<FlipbookAnimationNotEditor>()->mSpeed = coefficient;
}

Ref<FlipbookAnimationNotEditor> FlipbookAnimationManagerNotEditor::GetContainAnim(const std::string& key) const {
    return PlayerOf(key).As<FlipbookAnimationNotEditor>();
}

// Looks on this object alone, whereas FlipbookAnimationManager also searches its descendants.
std::vector<Ref<FlipbookPlayer>> FlipbookAnimationManagerNotEditor::FindPlayers() const {
    const auto players = Object()->GetComponents<FlipbookAnimationNotEditor>();
    return {players.begin(), players.end()};
}

}  // namespace tw
