#include "engine/ui/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/render/UprightQuad.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasSpace.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/ControlLook.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEffects.h"

namespace engine {
namespace {

bool HasArea(const Rect& r) {
    return r.width > 0.0f && r.height > 0.0f;
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.XMax(), b.XMax());
    const float y1 = std::min(a.YMax(), b.YMax());
    return x1 > x0 && y1 > y0 ? Rect{x0, y0, x1 - x0, y1 - y0} : Rect{};
}

// FNV-1a over the bytes of what decides a draw's pixels.
class SignatureHash {
public:
    void AddBytes(const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i) {
            m_value = (m_value ^ bytes[i]) * 0x100000001b3ull;
        }
    }
    template <class T>
    void Add(const T& value) {
        AddBytes(&value, sizeof value);
    }
    // A picture counts by identity and upload: the same texture made again is another picture.
    void AddTexture(const Texture* texture) {
        Add(texture);
        Add(texture ? texture->Generation() : 0);
    }
    uint64_t Value() const { return m_value; }

private:
    uint64_t m_value = 0xcbf29ce484222325ull;
};

bool Covers(const Rect& outer, const Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && outer.XMax() >= inner.XMax() &&
           outer.YMax() >= inner.YMax();
}

// True when `graphic` has no texture only because its picture is not there (still being made
// off the frame, or unusable): it then draws nothing, not a flat box of its colour.
bool LacksPicture(const Graphic& graphic, const Material* material) {
    if (material) {
        if (const Sprite* sprite = material->GetSprite("_MainTex"); sprite && sprite->IsPending()) {
            return true;
        }
    }
    const auto* image = dynamic_cast<const Image*>(&graphic);
    return image && image->GetSprite();
}

}  // namespace

// The device size of `graphic`'s quad when it is one upright quad over the whole device screen
// in opaque colours, with no effect material and nothing clipping it; its picture is looked at
// later, and only if it is the last such candidate (rasterising it otherwise would be waste).
std::optional<Vector2> CanvasRenderer::ScreenQuad(Graphic& graphic,
                                                  const CanvasWalker::Visit& visit,
                                                  Renderer& renderer) {
    const Rect screen{0, 0, renderer.DeviceSize().x, renderer.DeviceSize().y};
    if (visit.alpha < 1.0f || graphic.GetMaterial() ||
        (visit.clipped && !Covers(visit.clip, screen))) {
        return std::nullopt;
    }
    const Color tint = graphic.Tint();
    const UiMesh& mesh = graphic.GetMesh();
    const std::vector<RenderVertex>& v = mesh.Vertices();
    if (v.size() != 6 || mesh.QuadPage(0) != 0) {
        return std::nullopt;
    }
    Vector2 p[6];
    for (size_t i = 0; i < 6; ++i) {
        if ((v[i].color * tint).a < 1.0f) {
            return std::nullopt;
        }
        p[i] = visit.toDevice.Apply(v[i].position);
    }
    // Quads are bottom-left, top-left, top-right, top-right, bottom-right, bottom-left.
    const bool upright = p[0] == p[5] && p[2] == p[3] && p[0].x == p[1].x && p[2].x == p[4].x &&
                         p[1].y == p[2].y && p[0].y == p[4].y;
    if (!upright) {
        return std::nullopt;
    }
    const Rect quad{std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::abs(p[2].x - p[0].x),
                    std::abs(p[2].y - p[0].y)};
    if (!Covers(quad, screen)) {
        return std::nullopt;
    }
    return quad.Size();
}

bool CanvasRenderer::PaintsOpaquely(Graphic& graphic, Vector2 drawnSize, Renderer& renderer) {
    const Texture* texture = graphic.MainTexture(renderer, drawnSize, 0);
    if (!texture) {
        return !LacksPicture(graphic, nullptr);
    }
    return (texture->IsOpaque() && texture->GetBlendMode() != BlendMode::Additive &&
            texture->GetBlendMode() != BlendMode::Multiply);
}

void CanvasRenderer::Draw(World& world, Renderer& renderer, const Selectable* focused) {
    Collect(world, renderer, focused);
    DrawCollected(renderer, {0, 0, renderer.DeviceSize().x, renderer.DeviceSize().y});
}

Rect CanvasRenderer::Collect(World& world, Renderer& renderer, const Selectable* focused) {
    // Whatever lies under the last graphic that covers the whole screen opaquely (a splash, a
    // full-screen backdrop over the menus) cannot show: the draw starts at that graphic.
    size_t index = 0;
    m_covers.clear();
    CanvasWalker::Walk(world, [&](const CanvasWalker::Visit& visit) {
        if (visit.alpha <= 0.0f) {
            return;
        }
        for (Graphic* graphic : visit.node.GetComponents<Graphic>()) {
            if (graphic->IsEnabled()) {
                if (const std::optional<Vector2> size = ScreenQuad(*graphic, visit, renderer)) {
                    m_covers.push_back({Ref<Graphic>(graphic), *size, index});
                }
                ++index;
            }
        }
    });
    size_t firstShown = 0;
    for (auto cover = m_covers.rbegin(); cover != m_covers.rend(); ++cover) {
        if (Graphic* graphic = cover->graphic.Get();
            graphic && PaintsOpaquely(*graphic, cover->size, renderer)) {
            firstShown = cover->index;
            break;
        }
    }
    m_liftedNode = nullptr;
    if (m_hovered && UiEffects::Shared().hoverLift && m_hovered->IsActiveAndEnabled() &&
        m_hovered->IsHovered()) {
        const Rect bounds = CanvasSpace::DeviceBounds(m_hovered->GetNode());
        if (HasArea(bounds)) {
            m_liftedNode = &m_hovered->GetNode();
            m_lift = ControlLook::HoverLift(bounds);
        }
    }
    index = 0;
    m_items.clear();
    m_entries.clear();
    CanvasWalker::Walk(world, [&](const CanvasWalker::Visit& visit) {
        if (visit.alpha <= 0.0f) {
            return;
        }
        const std::vector<Graphic*> graphics = visit.node.GetComponents<Graphic>();
        if (graphics.empty()) {
            return;
        }
        size_t enabled = 0;
        for (Graphic* graphic : graphics) {
            enabled += graphic->IsEnabled() ? 1 : 0;
        }
        if (index + enabled <= firstShown) {
            index += enabled;
            return;
        }
        if (visit.clipped && !HasArea(visit.clip)) {
            return;
        }
        const Affine2D liftedMap = m_lift * visit.toDevice;
        const bool lifted = IsLifted(visit.node);
        const CanvasWalker::Visit liftedVisit{visit.node,          visit.canvas, liftedMap,
                                              visit.clipped,       visit.clip,   visit.alpha,
                                              visit.blocksRaycasts};
        for (Graphic* graphic : graphics) {
            if (graphic->IsEnabled() && index++ >= firstShown) {
                CollectGraphic(*graphic, lifted ? liftedVisit : visit, visit.toDevice, renderer);
            }
        }
    });
    m_focused = nullptr;
    if (focused && focused->IsActiveAndEnabled()) {
        const Affine2D lift = IsLifted(focused->GetNode()) ? m_lift : Affine2D::Identity();
        if (const std::optional<FocusRing::Shape> shape = m_ring.ShapeOf(*focused, lift)) {
            m_focused = focused;
            m_ringShape = *shape;
            const float reach = FocusRing::kReach;
            const Rect& r = shape->rect;
            DamageTracker::Entry ring;
            ring.key = &m_focused;
            ring.bounds = {r.x - reach, r.y - reach, r.width + 2 * reach, r.height + 2 * reach};
            SignatureHash hash;
            hash.Add(focused);
            hash.Add(*shape);
            ring.signature = hash.Value();
            m_entries.push_back(ring);
        }
    }
    return m_damage.Compare(m_entries, {0, 0, renderer.DeviceSize().x, renderer.DeviceSize().y});
}

bool CanvasRenderer::IsLifted(const Node& node) const {
    if (!m_liftedNode) {
        return false;
    }
    for (const Node* n = &node; n; n = n->Parent()) {
        if (n == m_liftedNode) {
            return true;
        }
    }
    return false;
}

void CanvasRenderer::DrawCollected(Renderer& renderer, const Rect& region) {
    for (const Item& item : m_items) {
        Graphic* graphic = item.graphic.Get();
        if (graphic) {
            if (auto bake = m_bakes.find(graphic); bake != m_bakes.end()) {
                bake->second.lastDrawn = m_drawCount;  // still on screen, drawn or not
            }
        }
        if (!graphic || !Overlaps(item.bounds, region)) {
            continue;
        }
        if (item.clipped) {
            renderer.PushClip(item.clip);
        }
        DrawGraphic(*graphic, item, renderer);
        if (item.clipped) {
            renderer.PopClip();
        }
    }
    if (m_focused && m_focused->IsActiveAndEnabled()) {
        m_ring.Draw(renderer, m_ringShape);
    }
    // Only what is on screen keeps a bake: a hidden panel gives its pixels back at once, so
    // the memory held is bounded by one screen's worth, however many levels have been seen.
    std::erase_if(m_bakes, [this](const auto& entry) {
        return !entry.second.owner || entry.second.lastDrawn != m_drawCount;
    });
    ++m_drawCount;
}

// Adds `graphic` to the frame's list with the device rectangle it touches and a signature of
// everything its pixels depend on. Asking for its pictures here also keeps them resident while
// it stays on screen undrawn.
void CanvasRenderer::CollectGraphic(Graphic& graphic, const CanvasWalker::Visit& visit,
                                    const Affine2D& sizeMap, Renderer& renderer) {
    SignatureHash hash;
    hash.Add(visit.toDevice);
    hash.Add(visit.alpha);
    hash.Add(graphic.Tint());
    hash.Add(graphic.GetColor());
    const Rect localRect = graphic.GetNode().LocalRect();
    const Rect placed = CanvasSpace::Bounds(visit.toDevice, localRect);
    hash.Add(placed);
    Rect bounds;
    bool readsBehind = false;
    // The pictures are looked up here once a frame, and the draw uses these: a raster finished
    // in between shows in the next frame, whose signature sees it.
    // Each picture is held by a Ref the moment it is asked for. A sprite keeps what it handed out
    // until the frame ends, even when asked again at another size (a blend's source and target
    // are the same sprite as its main picture), but one released meanwhile reads as gone.
    std::vector<Item::Picture> textures;
    const auto take = [&textures](const Texture* texture) {
        textures.push_back({Ref<Texture>(const_cast<Texture*>(texture)), texture != nullptr});
        return texture;
    };
    const Material* material = graphic.GetMaterial();
    // Pictures are asked for at the size the graphic has unlifted: a hover does not make its
    // art again at a size it keeps for a moment.
    const Vector2 drawnSize = CanvasSpace::Bounds(sizeMap, localRect).Size();
    if (material) {
        hash.Add(material);
        hash.Add(material->Version());
        hash.Add(material->Effect());
    }
    if (material && material->Effect() != MaterialEffect::Plain) {
        bounds = placed;
        readsBehind = material->Effect() == MaterialEffect::Blur;
        hash.AddTexture(take(graphic.MainTexture(renderer, drawnSize, 0)));
        if (material->Effect() == MaterialEffect::Blend) {
            hash.AddTexture(material->TextureFor("_FromTex", renderer, drawnSize));
            hash.AddTexture(material->TextureFor("_TargetTex", renderer, drawnSize));
        }
    } else {
        const UiMesh& mesh = graphic.GetMesh();
        const std::vector<RenderVertex>& vertices = mesh.Vertices();
        if (vertices.empty()) {
            return;
        }
        hash.AddBytes(vertices.data(), vertices.size() * sizeof(RenderVertex));
        Vector2 low = visit.toDevice.Apply(vertices[0].position);
        Vector2 high = low;
        int lastPage = 0;
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vector2 p = visit.toDevice.Apply(vertices[i].position);
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
            if (i % 6 == 0) {
                const int page = mesh.QuadPage(i / 6);
                lastPage = std::max(lastPage, page);
                hash.Add(page);
            }
        }
        const Texture* materialTexture =
            material ? material->TextureFor("_MainTex", renderer, drawnSize) : nullptr;
        for (int page = 0; page <= lastPage; ++page) {
            hash.AddTexture(take(materialTexture ? materialTexture
                                                 : graphic.MainTexture(renderer, drawnSize, page)));
        }
        bounds = {low.x, low.y, high.x - low.x, high.y - low.y};
    }
    // A pixel of slack each side: copies round their edges, filtered stretches reach a pixel out.
    bounds = {bounds.x - 1.0f, bounds.y - 1.0f, bounds.width + 2.0f, bounds.height + 2.0f};
    if (visit.clipped) {
        hash.Add(visit.clip);
        bounds = Intersection(bounds, visit.clip);
    }
    if (!HasArea(bounds) && !readsBehind) {
        return;
    }
    Item item{Ref<Graphic>(&graphic),
              visit.toDevice,
              visit.alpha,
              visit.clipped,
              visit.clip,
              bounds,
              drawnSize,
              {}};
    item.textures = std::move(textures);
    m_items.push_back(std::move(item));
    m_entries.push_back({&graphic, hash.Value(), bounds, readsBehind});
}

void CanvasRenderer::DrawGraphic(Graphic& graphic, const Item& item, Renderer& renderer) {
    const Rect bounds = CanvasSpace::Bounds(item.toDevice, graphic.GetNode().LocalRect());
    const Color tint = graphic.Tint() * Color{1, 1, 1, item.alpha};
    const Material* material = graphic.GetMaterial();
    if (material && material->Effect() != MaterialEffect::Plain) {
        if (HasArea(bounds)) {
            renderer.DrawMaterial(*material, bounds, PictureOf(graphic, item, 0, renderer),
                                  graphic.GetColor() * tint);
        }
        return;
    }
    DrawMesh(graphic, item, material ? tint * material->GetColor("_Color") : tint, renderer);
}

// The picture of `page` as Collect found it. One gone since (a sprite shared by two graphics
// drawn at two sizes makes its raster anew) is looked up again.
const Texture* CanvasRenderer::PictureOf(Graphic& graphic, const Item& item, int page,
                                         Renderer& renderer) {
    if (page < 0 || static_cast<size_t>(page) >= item.textures.size()) {
        return nullptr;
    }
    const Item::Picture& picture = item.textures[static_cast<size_t>(page)];
    if (const Texture* texture = picture.texture.Get()) {
        return texture;
    }
    if (!picture.found) {
        return nullptr;
    }
    const Material* material = graphic.GetMaterial();
    if (material && material->Effect() == MaterialEffect::Plain) {
        if (const Texture* texture = material->TextureFor("_MainTex", renderer, item.drawnSize)) {
            return texture;
        }
    }
    return graphic.MainTexture(renderer, item.drawnSize, page);
}

void CanvasRenderer::DrawMesh(Graphic& graphic, const Item& item, Color tint, Renderer& renderer) {
    const Affine2D& toDevice = item.toDevice;
    const UiMesh& mesh = graphic.GetMesh();
    if (mesh.Empty()) {
        return;
    }
    const Material* material = graphic.GetMaterial();
    const std::vector<RenderVertex>& source = mesh.Vertices();
    const size_t quads = mesh.QuadCount();
    int page = 0;
    int lastPage = 0;
    for (size_t q = 0; q < quads; ++q) {
        lastPage = std::max(lastPage, mesh.QuadPage(q));
    }
    // One draw per texture page; almost every mesh has only page 0.
    for (page = 0; page <= lastPage; ++page) {
        m_vertices.clear();
        const bool singlePage = lastPage == 0;
        const size_t vertexCount = singlePage ? source.size() : quads * 6;
        for (size_t i = 0; i < vertexCount; ++i) {
            if (!singlePage && mesh.QuadPage(i / 6) != page) {
                continue;
            }
            RenderVertex v = source[i];
            v.position = toDevice.Apply(v.position);
            v.color = v.color * tint;
            m_vertices.push_back(v);
        }
        if (m_vertices.empty()) {
            continue;
        }
        m_indices.resize(m_vertices.size() - m_vertices.size() % 3);
        for (size_t i = 0; i < m_indices.size(); ++i) {
            m_indices[i] = static_cast<int>(i);
        }
        const Texture* texture = PictureOf(graphic, item, page, renderer);
        if (!texture && LacksPicture(graphic, material)) {
            continue;
        }
        if (singlePage && texture && DrawBaked(graphic, *texture, renderer)) {
            continue;
        }
        renderer.DrawGeometry(texture, m_vertices, m_indices);
    }
}

bool CanvasRenderer::DrawBaked(Graphic& graphic, const Texture& texture, Renderer& renderer) {
    constexpr size_t kMaxBakedVertices = 9 * 6;
    constexpr float kMaxBakedSide = 4096.0f;
    if (m_vertices.size() <= 6 || m_vertices.size() > kMaxBakedVertices ||
        !dynamic_cast<Image*>(&graphic) || !renderer.DrawsToScreen() ||
        texture.GetBlendMode() != BlendMode::Alpha) {
        return false;
    }
    const Color color = m_vertices[0].color;
    Vector2 low = m_vertices[0].position;
    Vector2 high = low;
    for (const RenderVertex& v : m_vertices) {
        if (!(v.color == color) || !std::isfinite(v.position.x) || !std::isfinite(v.position.y)) {
            return false;
        }
        low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y)};
        high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y)};
    }
    const Vector2 corner{std::floor(low.x), std::floor(low.y)};
    const float width = std::ceil(high.x - corner.x);
    const float height = std::ceil(high.y - corner.y);
    if (!(width > 0.0f && height > 0.0f && width <= kMaxBakedSide && height <= kMaxBakedSide)) {
        return false;
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    Bake& bake = m_bakes[&graphic];
    const Texture* previous = bake.Picture();
    bool same = bake.owner.Get() == &graphic && bake.source.Get() == &texture && previous &&
                bake.width == w && bake.height == h && bake.local.size() == m_vertices.size();
    for (size_t i = 0; same && i < m_vertices.size(); ++i) {
        same = bake.local[i].position == m_vertices[i].position - corner &&
               bake.local[i].uv == m_vertices[i].uv;
    }
    if (!same) {
        bake.owner = &graphic;
        bake.source = const_cast<Texture*>(&texture);
        bake.local = m_vertices;
        for (RenderVertex& v : bake.local) {
            v.position = v.position - corner;
            v.color = Color::White();
        }
        if (!Rebake(bake, texture, w, h, renderer)) {
            m_bakes.erase(&graphic);
            return false;
        }
        bake.width = w;
        bake.height = h;
    } else if (!bake.picture && renderer.IsSoftware()) {
        // Copied once the bake holds for a second frame: a box that changes size every frame
        // (one growing in) would pay for a read-back each time.
        renderer.SetRenderTarget(bake.target.get());
        bake.picture = Texture::FromImage(renderer, renderer.ReadPixels({0, 0, width, height}),
                                          "baked picture");
        renderer.SetRenderTarget(nullptr);
    }
    bake.lastDrawn = m_drawCount;
    const Texture& picture = *bake.Picture();
    renderer.DrawTexture(picture, {corner.x, corner.y, width, height}, color,
                         {0, 0, width / static_cast<float>(picture.Width()),
                          height / static_cast<float>(picture.Height())});
    return true;
}

// Bakes `bake.local` (slices of `texture`) into a picture of w x h. In software, the slices are
// copied straight into a plain picture, which the renderer's own blend then reads in place;
// elsewhere (or for a mesh that is not all upright slices) they are drawn into a render target.
// The slices do not overlap: copying texels as they are keeps straight alpha intact, where
// blending onto the transparent picture would darken every soft edge.
bool CanvasRenderer::Rebake(Bake& bake, const Texture& texture, int w, int h, Renderer& renderer) {
    const std::optional<std::vector<Renderer::SliceCopy>> slices = SlicesOf(bake.local);
    if (slices && renderer.CopySlicesInto(texture, *slices, w, h, bake.picture)) {
        bake.target.reset();
        return true;
    }
    bake.picture.reset();
    if (!bake.target || bake.target->Width() != w || bake.target->Height() != h) {
        bake.target = RenderTarget::Create(renderer, w, h, "baked picture");
        if (!bake.target) {
            return false;
        }
    }
    renderer.ClearTarget(*bake.target, Color::Clear());
    renderer.SetRenderTarget(bake.target.get());
    Texture& source = const_cast<Texture&>(texture);
    source.SetBlendMode(BlendMode::None);
    if (slices) {
        for (const Renderer::SliceCopy& slice : *slices) {
            renderer.DrawTexture(texture, slice.dest, Color::White(), slice.uv);
        }
    } else {
        renderer.DrawGeometry(&texture, bake.local, m_indices);
    }
    source.SetBlendMode(BlendMode::Alpha);
    renderer.SetRenderTarget(nullptr);
    return true;
}

// The slices of a sliced picture as copies of their parts of the picture onto whole pixels:
// the software back end copies and stretches a rectangle several times faster than it fills two
// textured triangles (a 1078 x 682 panel growing in: ~4 ms a frame as triangles). Edges shared by
// two slices round to the same pixel, so the slices tile without a gap. Nullopt unless every
// slice is an unmirrored UprightQuad of six vertices, as UiMesh makes them; slices that cover no
// pixel are left out.
std::optional<std::vector<Renderer::SliceCopy>> CanvasRenderer::SlicesOf(
    std::span<const RenderVertex> vertices) {
    constexpr size_t kQuadVertices = 6;
    if (vertices.empty() || vertices.size() % kQuadVertices != 0) {
        return std::nullopt;
    }
    constexpr int kQuadIndices[kQuadVertices] = {0, 1, 2, 3, 4, 5};
    std::vector<Renderer::SliceCopy> slices;
    for (size_t q = 0; q < vertices.size(); q += kQuadVertices) {
        const std::optional<UprightQuad> quad =
            UprightQuad::Find(vertices.subspan(q, kQuadVertices), kQuadIndices);
        if (!quad) {
            return std::nullopt;
        }
        if (quad->Empty()) {
            continue;
        }
        const Vector2 uv0 = quad->TopLeft().uv;
        const Vector2 uv1 = quad->BottomRight().uv;
        if (!quad->MapsTextureUpright() || uv1.x < uv0.x || uv1.y < uv0.y) {
            return std::nullopt;  // mirrored or rotated
        }
        const float x0 = std::round(quad->xMin);
        const float y0 = std::round(quad->yMin);
        Renderer::SliceCopy slice;
        slice.dest = {x0, y0, std::round(quad->xMax) - x0, std::round(quad->yMax) - y0};
        slice.uv = {uv0.x, uv0.y, uv1.x - uv0.x, uv1.y - uv0.y};
        if (slice.dest.width > 0.0f && slice.dest.height > 0.0f && slice.uv.width > 0.0f &&
            slice.uv.height > 0.0f) {
            slices.push_back(slice);
        }
    }
    return slices;
}

}  // namespace engine
