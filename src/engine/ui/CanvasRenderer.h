#pragma once
// CanvasRenderer: the draw pass of the UI. Walks the root canvases back to front (CanvasWalker)
// and draws every enabled graphic on an active node:
//   - its mesh mapped to device pixels, vertex colours x the graphic's tint x the alpha of the
//     canvas groups above it, with its texture page by page (plain material: x "_Color", and
//     "_MainTex" replaces the graphic's own texture);
//   - with a Blur or Blend material, the material's effect over the graphic's device rectangle
//     (the blur reads what has been drawn so far, so it blurs what lies behind it);
//   - inside the clip of the RectMask2Ds above it; nothing at all when that clip is empty.
//   - nothing for an image whose picture is not there (its raster still being made off the
//     frame, or unusable): it shows a frame or two late rather than as a flat box of its colour.
// The control under the pointer (SetHovered) is drawn lifted with everything under its node
// (ControlLook::HoverLift), while UiEffects' hoverLift is on.
// Then a ring around the keyboard-focused control, if there is one (FocusRing: on its shape).
// Graphics under the last one that paints the whole screen opaquely are not drawn at all: they
// could not show.
//
// Called by the UI system's render stage, or directly by tests and the screenshot code. Buffers
// are reused from frame to frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderVertex.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Affine2D.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/DamageTracker.h"
#include "engine/ui/FocusRing.h"

namespace engine {

class Graphic;
class Node;
class Renderer;
class Selectable;
class World;
struct Affine2D;
struct Rect;

class CanvasRenderer {
public:
    // Draws every graphic now (a frame drawn whole: tests, screenshots).
    void Draw(World& world, Renderer& renderer, const Selectable* focused = nullptr);
    // Draws in two steps, for frames that redraw only what changed: Collect walks the canvases,
    // lists what would be drawn and returns the frame's damage against the last collected frame
    // (see DamageTracker; empty when nothing changed); DrawCollected then draws, of that list,
    // what overlaps `region`, with the renderer's frame limited to it.
    Rect Collect(World& world, Renderer& renderer, const Selectable* focused = nullptr);
    void DrawCollected(Renderer& renderer, const Rect& region);
    // The next Collect damages the whole screen (its pixels were drawn by someone else).
    void InvalidateDamage() { m_damage.Invalidate(); }
    // The control under the pointer, drawn lifted from the next Collect on; null for none.
    void SetHovered(const Selectable* control) { m_hovered = control; }

private:
    static std::optional<Vector2> ScreenQuad(Graphic& graphic, const CanvasWalker::Visit& visit,
                                             Renderer& renderer);
    static bool PaintsOpaquely(Graphic& graphic, Vector2 drawnSize, Renderer& renderer);
    // `sizeMap` places the graphic for choosing its pictures' size (the visit's map unlifted).
    void CollectGraphic(Graphic& graphic, const CanvasWalker::Visit& visit, const Affine2D& sizeMap,
                        Renderer& renderer);
    struct Item;
    void DrawGraphic(Graphic& graphic, const Item& item, Renderer& renderer);
    void DrawMesh(Graphic& graphic, const Item& item, Color tint, Renderer& renderer);
    static const Texture* PictureOf(Graphic& graphic, const Item& item, int page,
                                    Renderer& renderer);

    bool DrawBaked(Graphic& graphic, const Texture& texture, Renderer& renderer);

    std::vector<RenderVertex> m_vertices;
    std::vector<int> m_indices;

    // The frame's draws, in order, as Collect found them.
    struct Item {
        Ref<Graphic> graphic;
        Affine2D toDevice;
        float alpha;
        bool clipped;
        Rect clip;
        Rect bounds;
        Vector2 drawnSize;
        // The picture of each page when the frame was listed (null and not found: none).
        struct Picture {
            Ref<Texture> texture;
            bool found = false;
        };
        std::vector<Picture> textures;
    };
    std::vector<Item> m_items;
    std::vector<DamageTracker::Entry> m_entries;
    const Selectable* m_focused = nullptr;
    FocusRing m_ring;
    FocusRing::Shape m_ringShape;
    const Selectable* m_hovered = nullptr;
    // The lift of this frame's hovered control, and its node (null when nothing is lifted).
    const Node* m_liftedNode = nullptr;
    Affine2D m_lift;
    bool IsLifted(const Node& node) const;
    DamageTracker m_damage;

    // Graphics that may hide the whole screen, in drawing order, with their place in it.
    struct Cover {
        Ref<Graphic> graphic;
        Vector2 size;
        size_t index;
    };
    std::vector<Cover> m_covers;

    // A sliced picture (up to nine quads) drawn once into a picture of its own, then copied each
    // frame: the software back end copies a rectangle many times faster than it fills textured
    // triangles. Made again when its triangles, picture or size change; dropped at the end of a
    // frame that did not draw it.
    struct Bake {
        Ref<Graphic> owner;
        Ref<Texture> source;
        std::vector<RenderVertex> local;  // device vertices relative to the bake's corner, white
        std::unique_ptr<RenderTarget> target;
        // In software, the baked pixels in a plain picture (the slices copied straight into it,
        // or a settled render target read back): the renderer's own blend reads those in place,
        // where a render target's are out of its reach. Drawn from when there is one.
        std::unique_ptr<Texture> picture;
        // The baked rectangle: the top-left part of the picture (which may be larger, see
        // Renderer::CopySlicesInto).
        int width = 0;
        int height = 0;
        uint64_t lastDrawn = 0;
        const Texture* Picture() const {
            return picture ? picture.get() : target ? &target->GetTexture() : nullptr;
        }
    };
    bool Rebake(Bake& bake, const Texture& texture, int w, int h, Renderer& renderer);
    static std::optional<std::vector<Renderer::SliceCopy>> SlicesOf(
        std::span<const RenderVertex> vertices);
    std::unordered_map<const Graphic*, Bake> m_bakes;
    uint64_t m_drawCount = 0;
};

}  // namespace engine
