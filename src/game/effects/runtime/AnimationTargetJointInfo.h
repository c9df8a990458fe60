#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"

namespace tw {

/// Binds a model's bones, by name, to the nodes of another tree, so that the model follows that tree's animation.
class AnimationTargetJointInfo : public Component {
    COMPONENT(AnimationTargetJointInfo, Component);

public:
    /// Remembers the names of these bones, in bone order.
    void Make(const std::vector<Ref<SceneObject>>& bones);
    /// The tree's node and its active descendants, in tree order.
    void Attach(const Ref<SceneObject>& treeGO);
    /// Bone i becomes the first node named like it; it stays empty when none is.
    void Attach(const std::vector<Ref<SceneObject>>& allBones);

    const std::vector<Ref<SceneObject>>& Bones() const { return m_bones; }

private:
    std::vector<std::string> m_NameArray;
    std::vector<Ref<SceneObject>> m_bones;
};

}  // namespace tw
