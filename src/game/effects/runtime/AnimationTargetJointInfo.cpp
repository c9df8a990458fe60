/*
 * Keeps a list of bone names and resolves it against another tree into a parallel list of nodes;
 * the names have to be made or loaded before Attach binds anything.
 */
#include "game/effects/runtime/AnimationTargetJointInfo.h"

namespace tw {

DEFINE_COMPONENT(AnimationTargetJointInfo) {
    SETTINGS(m_NameArray);
}

void AnimationTargetJointInfo::Make(const std::vector<Ref<SceneObject>>& bones) {
    m_NameArray.clear();
    // An empty bone still takes a place, so that index i means the same bone in both lists.
    for (const Ref<SceneObject>& bone : bones) m_NameArray.push_back(bone ? bone->Name() : std::string());
}

void AnimationTargetJointInfo::Attach(const Ref<SceneObject>& treeGO) {
    std::vector<Ref<SceneObject>> nodes{treeGO};
    for (const Ref<SceneObject>& node : treeGO->GetChildrenRecursive()) {
        if (node->IsActiveInTree()) nodes.push_back(node);
    }
    Attach(nodes);
}

void AnimationTargetJointInfo::Attach(const std::vector<Ref<SceneObject>>& allBones) {
    // Without names the earlier binding is left as it was.
    if (m_NameArray.empty()) return;
    m_bones.assign(m_NameArray.size(), nullptr);
    for (size_t i = 0; i < m_NameArray.size(); ++i) {
        const auto found =
            std::ranges::find_if(allBones, [&](const auto& n) { return n && n->Name() == m_NameArray[i]; });
        if (found != allBones.end()) m_bones[i] = *found;
    }
}

}  // namespace tw
