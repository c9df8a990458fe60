/*
 * Lays out a text, measures it and draws it glyph by glyph through the painter. The setters only
 * store values; Layout() compares them with those its kept layout was made from and lays out anew
 * when they differ, so measuring and painting follow a change without being told. Layouts count in
 * multiples of the font size, and the object's scale turns them into units. Enabled labels also
 * stand in a shared list, where each knows its own place.
 */
#include "widgets/Label.h"

#include "engine/render/Camera.h"
#include "engine/render/FontFace.h"
#include "engine/render/Screen.h"
#include "widgets/Painter.h"
#include "widgets/TextLayout.h"

namespace tw {

DEFINE_COMPONENT(Label) {
    SETTINGS(m_text, m_font, m_markup, m_align, m_width, m_height, m_maxLines, m_shrink, m_spacing, m_effect,
             m_effectColor, m_effectDistance, m_outline, m_shadow);
}

namespace {

/// Glyphs are drawn from pictures no smaller than this many pixels.
constexpr int kSmallestPixels = 4;

// The pointers own nothing, so a label must leave before it dies. For each entry,
// s_running[label->m_runningAt] is that same label.
std::vector<Label*> s_running;

float AlignShare(Align align, Pivot pivot) {
    switch (align) {
        case Align::Left: return 0;
        case Align::Center: return 0.5f;
        case Align::Right: return 1;
        default: return PivotPoint(pivot).x;
    }
}

}  // namespace

Label::~Label() {
    if (m_runningAt != kNotRunning) OnDisable();
}

const std::vector<Label*>& Label::Running() {
    return s_running;
}

void Label::OnEnable() {
    m_runningAt = s_running.size();
    s_running.push_back(this);
}

// The last label takes this one's place, so that switching a long list off costs a step a label.
void Label::OnDisable() {
    Label* const last = s_running.back();
    s_running[m_runningAt] = last;
    last->m_runningAt = m_runningAt;
    s_running.pop_back();
    // This comes last because `last` may be this very label, whose place was written again just
    // above.
    m_runningAt = kNotRunning;
}

void Label::SetText(std::string text) {
    m_text = std::move(text);
}

void Label::SetPlainText(std::string text) {
    m_markup = false;
    SetText(std::move(text));
}

std::string Label::VisibleText() const {
    return m_markup ? StripMarkup(m_text) : m_text;
}

void Label::SetMarkup(bool markup) {
    m_markup = markup;
}

std::shared_ptr<Font> Label::GetFont() const {
    return m_font ? m_font : Font::Default();
}

void Label::SetFont(std::shared_ptr<Font> font) {
    m_font = std::move(font);
}

void Label::SetLineWidth(float width) {
    m_width = std::max(0.0f, width);
}

void Label::SetMaxLines(int lines) {
    m_maxLines = std::max(0, lines);
}

void Label::SetShrinkToFit(bool shrink, float height) {
    m_shrink = shrink;
    m_height = std::max(0.0f, height);
}

void Label::SetLineSpacing(float spacing) {
    m_spacing = spacing;
}

const TextLayout& Label::Layout() const {
    // The floor keeps the divisions below finite when the size is 0. A line width of 220 at size
    // 22 is asked for as 10.
    const float fontSize = std::max(std::abs(FontSize()), 1e-3f);
    const std::shared_ptr<Font> font = GetFont();
    const TextLayout::Request request{m_text,     font.get(), m_markup, m_width / fontSize, m_height / fontSize,
                                      m_maxLines, m_shrink,   m_spacing};
    if (!m_layout || !(m_layout->request == request)) {
        m_layout = std::make_shared<const TextLayout>(TextLayout::Make(request, *font));
    }
    // The reference holds until a later call finds changed settings and replaces the layout, so
    // change nothing while using it.
    return *m_layout;
}

Vector2 Label::RelativeSize() const {
    const TextLayout& layout = Layout();
    return layout.size * layout.scale;
}

int Label::LineCount() const {
    return static_cast<int>(Layout().lines.size());
}

Rect Label::LocalBounds() const {
    const Vector2 size = RelativeSize();
    const Vector2 pivot = PivotPoint(GetPivot());
    // The pivot lies at the origin: a size of 4 by 1 with its pivot in the middle gives {-2, -0.5,
    // 4, 1}.
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 Label::LineOrigin(const TextLayout& layout, size_t line) const {
    const Rect bounds = LocalBounds();
    // With a spacing of 0.25 and a scale of 1, the line at index 2 starts 2.5 below the top.
    const float top = bounds.y + bounds.height - static_cast<float>(line) * (1 + m_spacing) * layout.scale;
    const float spare = bounds.width - layout.lines[line].width * layout.scale;
    return {bounds.x + AlignShare(m_align, GetPivot()) * spare, top};
}

Vector2 Label::EndOfText() const {
    const TextLayout& layout = Layout();
    if (layout.lines.empty()) {
        const Rect bounds = LocalBounds();
        // If the empty layout has no height, this is the middle of a line one font size high, hung
        // by the pivot: a pivot y of 1 gives -0.5.
        return {bounds.x, bounds.y + bounds.height / 2 - (PivotPoint(GetPivot()).y - 0.5f)};
    }
    const size_t last = layout.lines.size() - 1;
    const Vector2 origin = LineOrigin(layout, last);
    return origin + Vector2(layout.lines[last].width * layout.scale, -0.5f * layout.scale);
}

void Label::FinishLoading() {
    // An outline wins when a file gives both short forms, and either one replaces the effect and
    // colour set in the long form.
    if (m_outline) {
        m_effect = LabelEffect::Outline;
        m_effectColor = *m_outline;
    } else if (m_shadow) {
        m_effect = LabelEffect::Shadow;
        m_effectColor = *m_shadow;
    }
    // A scene file that gives no size leaves the unit scale.
    if (Object()->LocalScale() == Vector3(1)) SetFontSize(kDefaultSize);
}

void Label::Paint(Painter& painter) const {
    const TextLayout& layout = Layout();
    if (layout.lines.empty()) return;
    const SceneObject& object = *Object();
    const float fontSize = std::abs(FontSize());
    // Both the pixel scale of the outline and the shadow's offset divide by this size.
    if (fontSize <= 0) return;

    // The size in pixels at which the letters appear, so that they stay sharp at any zoom.
    const Ref<Camera> camera = Camera::ForLayer(object.Layer());
    const float pixelsPerWorld = camera && camera->IsOrthographic()
                                     ? camera->PixelRect().height / (2 * camera->OrthographicSize())
                                     : Screen::Height() / 2.0f;
    const float emPixels = glm::length(object.TransformVector({0, 1, 0})) * pixelsPerWorld * layout.scale;
    // Rounding or raising the picture size does not change the printed size, since the glyph's
    // bounds are divided by the same number below.
    const int pixels = std::max(kSmallestPixels, static_cast<int>(std::lround(emPixels)));
    // Pixels per unit, for the outline: 44 pixels at font size 22 and scale 1 make 2 a unit, so a
    // distance of 1.5 asks for 3 pixels.
    const float unitPixels = emPixels / (fontSize * layout.scale);

    const Font& font = *GetFont();
    const Color own = GetColor();
    // The effect fades along with the letters.
    const Color effect = m_effectColor.WithAlpha(m_effectColor.a * own.a);
    const auto paintPass = [&](float outline, Vector2 offset, std::optional<Color> colour) {
        for (size_t line = 0; line < layout.lines.size(); ++line) {
            const Vector2 origin = LineOrigin(layout, line);
            for (const TextLayout::Placed& placed : layout.lines[line].characters) {
                FontFace& face = font.FaceFor(placed.character);
                const Glyph& glyph = face.GetGlyph(placed.character, pixels, outline);
                if (!glyph.texture) continue;
                // The baseline is the face's own, as characters of one line may come from
                // different faces.
                const Vector2 pen{origin.x + placed.x * layout.scale, origin.y - face.Baseline() * layout.scale};
                const Rect area{pen.x + offset.x + glyph.bounds.x / pixels * layout.scale,
                                pen.y + offset.y + glyph.bounds.y / pixels * layout.scale,
                                glyph.bounds.width / pixels * layout.scale,
                                glyph.bounds.height / pixels * layout.scale};
                // A given colour covers the whole pass, marks included. Without one, marked
                // characters keep their colour but take on the label's alpha.
                const Color color = colour          ? *colour
                                    : placed.marked ? placed.color.WithAlpha(placed.color.a * own.a)
                                                    : own;
                painter.Quad(painter.MaterialFor(glyph.texture), area, glyph.uv, color);
            }
        }
    };
    if (m_effect == LabelEffect::Outline) {
        paintPass(m_effectDistance.x * unitPixels, Vector2(0), effect);
    } else if (m_effect == LabelEffect::Shadow) {
        // Object space is scaled by the font size, hence the division. The sign makes a positive y
        // distance drop the shadow downwards.
        paintPass(0, Vector2(m_effectDistance.x, -m_effectDistance.y) / fontSize, effect);
    }
    // The letters come after the effect so that they lie on top of it.
    paintPass(0, Vector2(0), std::nullopt);
}

}  // namespace tw
