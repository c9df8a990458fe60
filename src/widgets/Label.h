#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "widgets/Font.h"
#include "widgets/Widget.h"

namespace tw {

struct TextLayout;

enum class LabelEffect { None, Shadow, Outline };
ENUM_NAMES(LabelEffect, None, Shadow, Outline);

/// How lines lie against each other. `Auto` follows the pivot.
enum class Align { Auto, Left, Center, Right };
ENUM_NAMES(Align, Auto, Left, Center, Right);

/// A text. Its object's local scale is the font size. "[rrggbb]" starts a colour and "[-]" returns to the one before.
/// Measures are right as soon as the text is set, also while the object is inactive.
class Label : public Widget {
    COMPONENT(Label, Widget);

public:
    static constexpr float kDefaultSize = 22;
    static constexpr float kDefaultSpacing = 0.25f;

    ~Label() override;

    /// The labels that run, in no order. A search for a text that is shown looks among them alone, rather than walk
    /// a scene of thousands of objects after every frame.
    static const std::vector<Label*>& Running();

    const std::string& Text() const { return m_text; }
    void SetText(std::string text);
    /// For what players wrote: switches markup off and sets the text.
    void SetPlainText(std::string text);
    /// The text without its colour marks.
    std::string VisibleText() const;
    bool HasMarkup() const { return m_markup; }
    void SetMarkup(bool markup);

    float FontSize() const { return Size().y; }
    void SetFontSize(float size) { SetSize({size, size}); }
    std::shared_ptr<Font> GetFont() const;
    void SetFont(std::shared_ptr<Font> font);
    void SetAlign(Align align) { m_align = align; }

    /// Lines wrap at this many units, by the rules of Japanese typesetting; 0 does not wrap.
    float LineWidth() const { return m_width; }
    void SetLineWidth(float width);
    /// Text beyond this many lines is cut off with an ellipsis; 0 is no limit.
    void SetMaxLines(int lines);
    /// Makes the letters as much smaller as is needed to stay within the line width and `height` units. With a height
    /// of 0 the text is not wrapped but shrunk until its longest line fits.
    void SetShrinkToFit(bool shrink, float height = 0);
    /// The gap between lines, in multiples of the font size.
    void SetLineSpacing(float spacing);

    LabelEffect Effect() const { return m_effect; }
    void SetEffect(LabelEffect effect) { m_effect = effect; }
    Color EffectColor() const { return m_effectColor; }
    void SetEffectColor(Color color) { m_effectColor = color; }
    /// In units.
    void SetEffectDistance(Vector2 distance) { m_effectDistance = distance; }

    /// The size of the text as it is printed, in multiples of the font size, and in units.
    Vector2 RelativeSize() const;
    Vector2 PrintedSize() const { return RelativeSize() * glm::abs(Size()); }
    int LineCount() const;
    /// Where the next character would go, in the object's own space.
    Vector2 EndOfText() const;

    Rect LocalBounds() const override;
    void Paint(Painter& painter) const override;
    void FinishLoading() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr size_t kNotRunning = static_cast<size_t>(-1);

    const TextLayout& Layout() const;
    /// The left end of a line's top edge, in the object's own space.
    Vector2 LineOrigin(const TextLayout& layout, size_t line) const;

    std::string m_text;
    /// Where this label stands among the running ones.
    size_t m_runningAt = kNotRunning;
    std::shared_ptr<Font> m_font;
    bool m_markup = true;
    Align m_align = Align::Auto;
    float m_width = 0;
    float m_height = 0;
    int m_maxLines = 0;
    bool m_shrink = false;
    float m_spacing = kDefaultSpacing;
    LabelEffect m_effect = LabelEffect::None;
    Color m_effectColor = Color::Black();
    Vector2 m_effectDistance{1.5f, 1.5f};

    // Short forms for scene files.
    std::optional<Color> m_outline;
    std::optional<Color> m_shadow;

    mutable std::shared_ptr<const TextLayout> m_layout;
};

}  // namespace tw
