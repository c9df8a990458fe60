#include "engine/render/Texture.h"

#include <GLES3/gl3.h>
#include <stb_image.h>
#include <stb_rect_pack.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "base/Log.h"
#include "base/Number.h"
#include "engine/assets/Resources.h"
#include "engine/render/Outline.h"
#include "engine/render/Window.h"
#include "platform/Paths.h"

namespace tw {
namespace {

constexpr int kLargestSide = 8192;

/// Textures are made by the loading threads too.
struct LiveTextures {
    std::mutex mutex;
    std::set<const Texture*> textures;

    void Add(const Texture* texture) {
        std::scoped_lock lock(mutex);
        textures.insert(texture);
    }
    void Remove(const Texture* texture) {
        std::scoped_lock lock(mutex);
        textures.erase(texture);
    }
};

uint64_t NewRevision() {
    static std::atomic<uint64_t> last = 0;
    return ++last;
}

LiveTextures& Live() {
    static LiveTextures* live = new LiveTextures;  // Outlives the textures that static objects hold.
    return *live;
}

float ReadDensity(std::string_view png) {
    using namespace std::string_view_literals;
    constexpr std::string_view kChunk = "tEXtdensity\0"sv;
    constexpr size_t kTypeLength = 4;
    const size_t at = png.substr(0, png.find("IDAT")).find(kChunk);
    if (at == std::string_view::npos) return 1;
    // The byte before a chunk's type is the low byte of its length.
    const size_t length = static_cast<uint8_t>(png[at - 1]) - (kChunk.size() - kTypeLength);
    const float density = ParseFloat(png.substr(at + kChunk.size(), length)).value_or(1);
    return density > 0 ? density : 1;
}

}  // namespace

bool Texture::IsWholePng(std::string_view png) {
    constexpr size_t kSignature = 8, kLengthAndType = 8, kChecksum = 4;
    size_t at = kSignature;
    while (at + kLengthAndType + kChecksum <= png.size()) {
        const auto byte = [&](size_t i) { return uint32_t{static_cast<uint8_t>(png[at + i])}; };
        const size_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        const std::string_view type = png.substr(at + 4, 4);
        at += kLengthAndType + length + kChecksum;
        if (at > png.size()) return false;
        if (type == "IEND") return true;
    }
    return false;
}

namespace {

/// Filtering straight alpha would bleed the colour of clear pixels into every edge.
void Premultiply(std::vector<Pixel>& pixels) {
    for (Pixel& pixel : pixels) {
        if (pixel.a == 255) continue;
        const auto scaled = [&](uint8_t value) { return static_cast<uint8_t>((value * pixel.a + 127) / 255); };
        pixel = {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
    }
}

/// Each pixel the mean of four, so that the picture looks as it did when drawn at half the density.
Image Halved(const Image& image) {
    Image half(image.width / 2, image.height / 2);
    for (int y = 0; y < half.height; ++y) {
        for (int x = 0; x < half.width; ++x) {
            const Pixel* four[] = {&image.At(2 * x, 2 * y), &image.At(2 * x + 1, 2 * y), &image.At(2 * x, 2 * y + 1),
                                   &image.At(2 * x + 1, 2 * y + 1)};
            const auto mean = [&](uint8_t Pixel::*channel) {
                return static_cast<uint8_t>(
                    (four[0]->*channel + four[1]->*channel + four[2]->*channel + four[3]->*channel + 2) / 4);
            };
            half.At(x, y) = {mean(&Pixel::r), mean(&Pixel::g), mean(&Pixel::b), mean(&Pixel::a)};
        }
    }
    return half;
}

/// Places the rectangles in the smallest square that takes them, and returns its side.
int PackIntoSquare(std::vector<stbrp_rect>& rects) {
    for (int side = 64; side <= kLargestSide; side *= 2) {
        std::vector<stbrp_node> nodes(side);
        stbrp_context context;
        stbrp_init_target(&context, side, side, nodes.data(), side);
        if (stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) return side;
    }
    throw std::length_error("these pictures do not fit into one texture");
}

/// The game's own pictures by their resource path, while anything holds them.
std::map<std::string, std::weak_ptr<Texture>>& Loaded() {
    static std::map<std::string, std::weak_ptr<Texture>> loaded;
    return loaded;
}

std::optional<std::string> ReadLoadedAgain(const Texture& texture) {
    for (const auto& [stem, loaded] : Loaded()) {
        if (loaded.lock().get() == &texture) return Resources::Read(stem + ".png");
    }
    return std::nullopt;
}

}  // namespace

Texture::Texture(std::string name, Image image, float density)
    : m_name(std::move(name)),
      m_density(density),
      m_width(image.width),
      m_height(image.height),
      m_image(std::move(image)),
      m_revision(NewRevision()) {
    Live().Add(this);
}

Texture::Texture() : m_revision(NewRevision()) {
    Live().Add(this);
}

Texture::~Texture() {
    Live().Remove(this);
    if (m_handle && Window::IsOpen()) glDeleteTextures(1, &m_handle);
}

std::shared_ptr<Texture> Texture::FromBytes(std::string name, std::string_view png) {
    std::shared_ptr<Texture> texture(new Texture);
    const bool isPicture =
        png.starts_with("\x89PNG") && IsWholePng(png) &&
        stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(png.data()), static_cast<int>(png.size()),
                              &texture->m_width, &texture->m_height, nullptr);
    if (!isPicture || std::max(texture->m_width, texture->m_height) > kLargestSide) return nullptr;
    texture->m_name = std::move(name);
    texture->m_density = ReadDensity(png);
    texture->m_png = png;
    return texture;
}

std::shared_ptr<Texture> Texture::Load(std::string_view path) {
    auto& loaded = Loaded();
    const std::string stem(path.ends_with(".png") ? path.substr(0, path.size() - 4) : path);
    std::shared_ptr<Texture> texture = loaded[stem].lock();
    if (texture) return texture;
    if (const auto png = Resources::Read(stem + ".png")) {
        texture = FromBytes(stem.substr(stem.rfind('/') + 1), *png);
        // The game's own pictures come with it, so nothing can stand in for one that is damaged.
        if (!texture) {
            throw std::runtime_error(fmt::format("The picture {}/resources/{}.png is damaged: install the game again.",
                                                 Paths::Content(), stem));
        }
    }
    loaded[stem] = texture;
    return texture;
}

const std::shared_ptr<Texture>& Texture::White() {
    static const auto white = std::make_shared<Texture>("White", Image(1, 1, {255, 255, 255, 255}));
    return white;
}

std::shared_ptr<Texture> Texture::WhitePage(std::string name, int width, int height) {
    std::shared_ptr<Texture> page(new Texture);
    page->m_name = std::move(name);
    page->m_width = width;
    page->m_height = height;
    page->m_whiteAlpha.resize(size_t(width) * height);
    page->m_isWhitePage = true;
    return page;
}

Texture::Packed Texture::Pack(std::string name, const std::vector<std::shared_ptr<Texture>>& sources, int padding) {
    std::vector<stbrp_rect> rects(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        rects[i].w = sources[i] ? sources[i]->m_width + padding : 0;
        rects[i].h = sources[i] ? sources[i]->m_height + padding : 0;
    }
    const int side = PackIntoSquare(rects);

    Image page(side, side);
    std::vector<Rect> places(sources.size());
    for (size_t i = 0; i < sources.size(); ++i) {
        if (!sources[i]) continue;
        page.Paste(sources[i]->ReadPixels(), rects[i].x, rects[i].y);
        const Vector2 size(sources[i]->m_width, sources[i]->m_height);
        const Vector2 lowerLeft(rects[i].x, side - rects[i].y - size.y);
        places[i] = Rect::FromCorners(lowerLeft / float(side), (lowerLeft + size) / float(side));
    }
    return {std::make_shared<Texture>(std::move(name), std::move(page)), std::move(places)};
}

void Texture::SetRepeats(bool repeats) {
    if (repeats != m_repeats) m_revision = NewRevision();
    m_repeats = repeats;
}

void Texture::SetLargestScreenScale(float (*pixelsPerUnit)()) {
    m_largestScreenScale = pixelsPerUnit;
}

Image Texture::ReadPixels() const {
    if (m_isPngLetGo) {
        // A picture that stays loaded, as a cached template holds it, may be packed again long after its upload: one of
        // the game's own is read again from its file.
        if (const std::optional<std::string> png = ReadLoadedAgain(*this)) {
            if (auto image = Image::FromPng(*png)) return std::move(*image);
        }
        Log::Error("The picture {} was let go at its upload and reads as clear.", m_name);
        return Image(m_width, m_height);
    }
    if (m_isWhitePage) {
        Image image(m_width, m_height, {255, 255, 255, 0});
        for (size_t i = 0; i < m_whiteAlpha.size(); ++i) image.pixels[i].a = m_whiteAlpha[i];
        return image;
    }
    if (m_png.empty()) return m_image;
    if (auto image = Image::FromPng(m_png)) return std::move(*image);
    Log::Error("The picture {} is damaged and is drawn empty.", m_name);
    return Image(m_width, m_height);
}

bool Texture::CoversAt(Vector2 point) const {
    const int x = FloorToInt(point.x * m_density), y = FloorToInt(point.y * m_density);
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return false;
    if (m_covered.empty()) KeepCoverage(ReadPixels());
    return m_covered[size_t(y) * m_width + x];
}

void Texture::KeepCoverage(const Image& image) const {
    m_covered.clear();
    m_covered.reserve(image.pixels.size());
    for (const Pixel& pixel : image.pixels) m_covered.push_back(pixel.a > 0);
    m_opaque.clear();
    if (!m_keepsOpacity) return;
    m_opaque.reserve(image.pixels.size());
    for (const Pixel& pixel : image.pixels) m_opaque.push_back(pixel.a == 255);
}

void Texture::KeepOpacity() {
    if (std::exchange(m_keepsOpacity, true)) return;
    // A picture that let its PNG go reads as clear: its coverage stays as it was, and its opacity unknown.
    if (!m_covered.empty() && !m_isPngLetGo) KeepCoverage(ReadPixels());
}

std::optional<std::vector<Rect>> Texture::OpaqueBands(Rect pixels, int count) const {
    if (m_covered.empty() || m_opaque.empty()) return std::nullopt;
    const float reach = FilterReach();
    // A point is opaque when every pixel within the reach of it is. Beyond the texture's edge, which does not repeat
    // here, the pixels along the edge are drawn.
    const int left = std::max(0, FloorToInt(pixels.x - reach));
    const int right = std::min(m_width, CeilToInt(pixels.x + pixels.width + reach));
    std::vector<Rect> bands;
    for (int band = 0; band < count; ++band) {
        const float y0 = pixels.y + pixels.height * float(band) / float(count);
        const float y1 = pixels.y + pixels.height * float(band + 1) / float(count);
        const int top = std::max(0, FloorToInt(y0 - reach)), bottom = std::min(m_height, CeilToInt(y1 + reach));
        // The longest run of columns that are opaque in every row that the band's points reach.
        int runStart = left, bestStart = left, bestEnd = left;
        for (int x = left; x <= right; ++x) {
            bool opaque = x < right;
            for (int y = top; opaque && y < bottom; ++y) opaque = m_opaque[size_t(y) * m_width + x];
            if (opaque) continue;
            if (x - runStart > bestEnd - bestStart) bestStart = runStart, bestEnd = x;
            runStart = x + 1;
        }
        // A run from an edge of the texture goes on beyond it.
        const float x0 = bestStart == 0 ? pixels.x : std::max(pixels.x, float(bestStart) + reach);
        const float x1 =
            bestEnd == m_width ? pixels.x + pixels.width : std::min(pixels.x + pixels.width, float(bestEnd) - reach);
        if (x1 > x0) bands.push_back(Rect::FromCorners({x0, y0}, {x1, y1}));
    }
    return bands;
}

std::optional<std::vector<Vector2>> Texture::CoverHull(Rect pixels) const {
    if (m_covered.empty()) return std::nullopt;
    const float reach = FilterReach();
    // The pixels just outside the rectangle reach into its edges as well.
    const int grow = CeilToInt(reach);
    const int left = std::max(0, FloorToInt(pixels.x) - grow),
              right = std::min(m_width, CeilToInt(pixels.x + pixels.width) + grow);
    const int top = std::max(0, FloorToInt(pixels.y) - grow),
              bottom = std::min(m_height, CeilToInt(pixels.y + pixels.height) + grow);
    std::vector<Vector2> corners;
    for (int y = top; y < bottom; ++y) {
        const auto row = m_covered.begin() + ptrdiff_t(y) * m_width;
        int first = left;
        while (first < right && !row[first]) ++first;
        if (first == right) continue;
        int last = right - 1;
        while (!row[last]) --last;
        const float x0 = float(first) - reach, x1 = float(last + 1) + reach, y0 = float(y) - reach,
                    y1 = float(y + 1) + reach;
        corners.insert(corners.end(), {{x0, y0}, {x0, y1}, {x1, y0}, {x1, y1}});
    }
    return ConvexHull(std::move(corners));
}

// Bilinear filtering of a picture halved h times carries a pixel 1.5 * 2^h - 1 pixels beyond its own; half a pixel more
// keeps the rounding of the corners on the safe side.
float Texture::FilterReach() const {
    return 1.5f * float(1 << HalvingsForScreen());
}

void Texture::Paste(const Image& part, int x, int y) {
    if (!m_isWhitePage) throw std::logic_error(m_name + " is no white page");
    for (int row = 0; row < part.height; ++row) {
        for (int column = 0; column < part.width; ++column) {
            m_whiteAlpha[size_t(y + row) * m_width + x + column] = part.At(column, row).a;
        }
    }
    m_covered.clear();
    m_opaque.clear();
    m_revision = NewRevision();
    m_staleFrom = m_staleTo > m_staleFrom ? std::min(m_staleFrom, y) : y;
    m_staleTo = std::max(m_staleTo, y + part.height);
}

uint64_t Texture::Revision() const {
    // A picture is halved at most a few times, as long as its sides are even.
    constexpr int kHalvingBits = 5;
    return m_revision << kHalvingBits | uint64_t(HalvingsForScreen());
}

int Texture::HalvingsForScreen() const {
    if (!m_largestScreenScale) return 0;
    const float needed = m_largestScreenScale();
    int halvings = 0;
    // Only even sides halve, so that every pixel keeps its place in texture coordinates.
    for (int width = m_width, height = m_height; width % 2 == 0 && height % 2 == 0; width /= 2, height /= 2) {
        if (m_density / float(1 << (halvings + 1)) < needed) break;
        ++halvings;
    }
    return halvings;
}

// In software GL the texture's memory is the process's own: the compressed bytes would be a second copy.
void Texture::Upload(int halvings) const {
    if (m_isWhitePage) {
        // White premultiplied by its alpha is the alpha in all four channels.
        for (const GLenum channel :
             {GL_TEXTURE_SWIZZLE_R, GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, m_width, m_height, 0, GL_RED, GL_UNSIGNED_BYTE, m_whiteAlpha.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        return;
    }
    Image image = ReadPixels();
    // What the hit tests and the outlines of pictures ask, for an eighth of a byte a pixel.
    if (m_covered.empty()) KeepCoverage(image);
    const bool isUploadedOnce = !m_png.empty() && !m_largestScreenScale;
    if (isUploadedOnce) {
        std::string().swap(m_png);
        m_isPngLetGo = true;
    }
    Premultiply(image.pixels);
    for (int i = 0; i < halvings; ++i) image = Halved(image);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    m_uploadedHalvings = halvings;
}

// Only a white page changes after its upload.
void Texture::UploadRows(int from, int to) const {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, from, m_width, to - from, GL_RED, GL_UNSIGNED_BYTE,
                    &m_whiteAlpha[size_t(from) * m_width]);
}

void Texture::Bind() const {
    const bool isNew = m_handle == 0;
    if (isNew) glGenTextures(1, &m_handle);
    glBindTexture(GL_TEXTURE_2D, m_handle);
    const int halvings = HalvingsForScreen();
    if (isNew || halvings != m_uploadedHalvings) {
        Upload(halvings);
    } else if (m_staleTo > m_staleFrom) {
        UploadRows(m_staleFrom, m_staleTo);
    }
    m_staleFrom = m_staleTo = 0;
    if (std::exchange(m_boundRepeats, m_repeats) == m_repeats) return;
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T}) {
        glTexParameteri(GL_TEXTURE_2D, axis, m_repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
}

std::vector<Texture::Holding> Texture::Holdings() {
    LiveTextures& live = Live();
    std::scoped_lock lock(live.mutex);
    std::vector<Holding> holdings;
    for (const Texture* texture : live.textures) {
        size_t bytes = texture->m_png.size() + texture->m_image.pixels.size() * sizeof(Pixel) +
                       texture->m_whiteAlpha.size() + (texture->m_covered.size() + texture->m_opaque.size()) / 8;
        if (texture->m_handle) {
            const size_t pixelBytes = texture->m_isWhitePage ? 1 : 4;
            bytes += (size_t(texture->m_width) * texture->m_height * pixelBytes) >> (2 * texture->m_uploadedHalvings);
        }
        holdings.push_back({texture->m_name, bytes});
    }
    std::ranges::sort(holdings, std::greater(), &Holding::bytes);
    return holdings;
}

std::shared_ptr<Texture> TextForm<std::shared_ptr<Texture>>::Parse(std::string_view path) {
    auto texture = Texture::Load(path);
    if (!texture) throw std::invalid_argument(fmt::format("there is no texture {} among the resources", path));
    return texture;
}

}  // namespace tw
