#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace tw {

/// A picture to draw with. Its size is in units, of which each has `Density` pixels. Texture coordinates run from
/// (0, 0) at the lower left to (1, 1). It is decoded and uploaded only when first drawn, so game logic needs no GL.
class Texture {
public:
    Texture(std::string name, Image image, float density = 1);
    Texture(const Texture&) = delete;
    ~Texture();

    /// From a PNG, whose "density" text chunk is honoured. Null when the bytes are no PNG or one cut short.
    static std::shared_ptr<Texture> FromBytes(std::string name, std::string_view png);
    /// Whether a PNG's chunks follow each other whole up to the end chunk, as none do in a file cut short. The pixels
    /// are decoded, and checked, only when they are needed.
    static bool IsWholePng(std::string_view png);
    /// A resource, with or without ".png". Shared while anyone holds it. Null when there is none; throws
    /// std::runtime_error, naming the file, for one that is damaged.
    static std::shared_ptr<Texture> Load(std::string_view path);
    static const std::shared_ptr<Texture>& White();
    /// A clear picture that Paste fills with white shapes, such as a page of glyphs. It keeps and uploads only their
    /// alpha, a byte a pixel.
    static std::shared_ptr<Texture> WhitePage(std::string name, int width, int height);

    struct Packed {
        std::shared_ptr<Texture> texture;
        /// Where each source went, in texture coordinates.
        std::vector<Rect> places;
    };
    /// Copies textures pixel for pixel into one. A null source gets an empty place.
    static Packed Pack(std::string name, const std::vector<std::shared_ptr<Texture>>& sources, int padding = 2);

    const std::string& Name() const { return m_name; }
    float Density() const { return m_density; }
    int PixelWidth() const { return m_width; }
    int PixelHeight() const { return m_height; }
    float Width() const { return m_width / m_density; }
    float Height() const { return m_height / m_density; }
    Vector2 Size() const { return {Width(), Height()}; }

    /// Whether coordinates beyond 0 to 1 tile the picture. Otherwise they stop at its edge.
    void SetRepeats(bool repeats);
    bool Repeats() const { return m_repeats; }
    /// For a picture that is never drawn larger than `pixelsPerUnit()` screen pixels to a unit: the upload halves it
    /// while the half still has that many, and uploads it again, from its PNG, when the screen grows.
    void SetLargestScreenScale(float (*pixelsPerUnit)());

    /// A texture from a PNG that is never uploaded again lets its bytes go at the upload, and then reads as clear.
    Image ReadPixels() const;
    /// Whether the pixel at a point in units from the top left is not wholly clear; false outside. A bit for each
    /// pixel is kept from the first call or the upload.
    bool CoversAt(Vector2 point) const;
    /// The convex hull of the pixels of `pixels` (in pixels from the top left) that are not wholly clear, grown by as
    /// far as filtering the picture, as it is uploaded for the screen now, carries a covered pixel, in the same pixels.
    /// Any convex polygon around it, cut to `pixels`, shows the same as `pixels` drawn whole. Empty when every pixel
    /// there is clear; none while the coverage is not known, which only the upload or a hit test learns.
    std::optional<std::vector<Vector2>> CoverHull(Rect pixels) const;
    /// How far, in pixels, filtering carries a covered pixel in the picture as it is uploaded for the screen now.
    float FilterReach() const;
    /// Keeps, from now on, also which pixels are wholly opaque, for OpaqueBands: an eighth of a byte a pixel more.
    void KeepOpacity();
    /// Rectangles of `pixels` (in pixels from the top left), one or none for each of `count` bands of its rows, inside
    /// which the picture, filtered as it is uploaded for the screen now, is wholly opaque at every point. None while
    /// the opacity is not known: before the upload, or when KeepOpacity came after a picture that lets its PNG go.
    std::optional<std::vector<Rect>> OpaqueBands(Rect pixels, int count) const;
    /// Changes a part of a white page: only the alpha of `part` counts. The place is in pixels from the top left.
    void Paste(const Image& part, int x, int y);

    /// For the renderer.
    void Bind() const;
    /// Changes whenever what is drawn with the texture may change: at a paste, a change of repeating, and when the
    /// screen asks for the picture at another size. No two textures of the process ever share one.
    uint64_t Revision() const;

    struct Holding {
        std::string name;
        /// What the texture keeps in the process: its PNG or pixels and, since software GL keeps an uploaded picture
        /// in the process too, the upload.
        size_t bytes = 0;
    };
    /// Every texture alive now, the largest first: what a look at the client's memory starts from.
    static std::vector<Holding> Holdings();

private:
    Texture();
    /// How often the upload halves the picture for the screen as it is now.
    int HalvingsForScreen() const;
    void Upload(int halvings) const;
    void UploadRows(int from, int to) const;
    void KeepCoverage(const Image& image) const;

    std::string m_name;
    float m_density = 1;
    int m_width = 0;
    int m_height = 0;
    bool m_repeats = false;
    /// One of the two holds the picture, until the upload lets the PNG go.
    mutable std::string m_png;
    mutable bool m_isPngLetGo = false;
    Image m_image;
    /// Instead of both, on a white page.
    std::vector<uint8_t> m_whiteAlpha;
    bool m_isWhitePage = false;
    mutable std::vector<bool> m_covered;
    bool m_keepsOpacity = false;
    mutable std::vector<bool> m_opaque;
    float (*m_largestScreenScale)() = nullptr;
    mutable unsigned m_handle = 0;
    mutable int m_uploadedHalvings = 0;
    /// What GL was last told of repeating: -1 before the upload.
    mutable int m_boundRepeats = -1;
    uint64_t m_revision;
    /// The rows that changed since the upload.
    mutable int m_staleFrom = 0;
    mutable int m_staleTo = 0;
};

template <>
struct TextForm<std::shared_ptr<Texture>> {
    static std::shared_ptr<Texture> Parse(std::string_view path);
};

}  // namespace tw
