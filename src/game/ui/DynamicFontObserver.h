#pragma once

#include <string>

#include "engine/Component.h"

namespace tw {

class Label;

/// Sets the label on its object again when the label has come out narrower than at start, as it does once a font's
/// glyphs were dropped and made again.
class DynamicFontObserver : public Component {
    COMPONENT(DynamicFontObserver, Component);

protected:
    void Start() override;
    void Update() override;

private:
    Ref<Label> m_label;
    float m_initW = 0;
    std::string m_text;
};

}  // namespace tw
