#pragma once
// Text: a graphic that shows a UTF-8 string in its rectangle, laid out by the renderer's text
// layout engine (TextLayouter): wrapping or overflowing horizontally, truncating or overflowing
// vertically, one of nine alignments, line spacing, and `<color=#RRGGBB(AA)>` spans when rich text
// is on. Positions never depend on colours.
//
// Colour spans (SetColorSpans) paint ranges of the plain text over the markup's colours at run
// time: the mesh is rebuilt from the layout it has, without laying the text out again, which is
// how the word-by-word reveal changes colours every frame. They are not stored with the widget;
// a new text (SetText) clears them.
//
// Emphasis (SetEmphasis) is one more span, kept apart from the colour spans so that the reveal
// and narration's spoken word never overwrite each other: it recolours the characters the spans
// leave visible and keeps their alpha, so a word not yet revealed stays hidden. A different text
// clears it.
//
// Sizes: the font size is in canvas units; the glyphs are rasterised at the size they are drawn
// at, that size times the canvas scale times the node's zoom (the scale of the nodes between it
// and its canvas: a card window fitted to the screen or zoomed, a panel scaled to the aspect), so
// text stays crisp on any screen. The layout stays in authored units: a zoomed text keeps the
// line breaks it has unzoomed. While a zoom moves (a tween) the last layout is stretched with
// it (one made meanwhile is made at the authored size); once the zoom has held for a frame the
// text is laid out again at its drawn size. The
// player's reading comfort (TextComfort) multiplies the size and the line spacing and may choose
// the reading face.
//
// Larger text in a box made for the usual size: with a comfort scale above 1 a text that would
// no longer fit its box (lines dropped or past its height, a word broken between letters, a
// one-line label past its width) is drawn at the largest size that fits, never below its own
// size nor below the readable floor for that scale (ReadableFloor). Where even the floor does
// not fit, the text keeps the floor and grows its box to what the floor needs (about its pivot;
// on an axis the box stretches with its parent, the nearest parent that does not; back to
// content's size when the comfort changes), and its preferred height says the same to a layout
// group. A text whose box grows
// with it by other means (SetGrowsWithComfort) takes the whole scale and fits nothing.
// At scale 1 nothing of this runs.
//
// Mesh: one quad per visible glyph (six vertices, see UiMesh), in the node's local space, built in
// OnPopulateMesh. A subclass may override OnPopulateMesh, call Text::OnPopulateMesh and then move
// the vertices (curved text bends them along an arc). Glyph quads are in reading order and each
// keeps its character index in Layout().
//
// Layout sizes: preferred width is the widest line without wrapping, preferred height the height
// of every line at the rectangle's current width.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextLayouter.h"
#include "engine/render/TextSettings.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutSizeProvider.h"

namespace engine {

class Font;
class FontAsset;
class GlyphAtlas;
template <class T>
class TypeBuilder;

enum class FontStyle { Normal, Bold };

class Text : public Graphic, public ILayoutSizeProvider, public ILayoutController {
public:
    Text();

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    const Ref<FontAsset>& FontAssetRef() const { return m_font; }
    void SetFont(Ref<FontAsset> font);
    FontStyle GetFontStyle() const { return m_fontStyle; }
    void SetFontStyle(FontStyle style);
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int size);
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor alignment);
    HorizontalOverflow GetHorizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow overflow);
    VerticalOverflow GetVerticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow overflow);
    float LineSpacing() const { return m_lineSpacing; }
    void SetLineSpacing(float spacing);
    bool RichText() const { return m_richText; }
    void SetRichText(bool value);
    // True for a text whose box is made to grow with it (a row that takes the height its text
    // asks): it then takes the whole comfort scale and never fits itself into its box.
    bool GrowsWithComfort() const { return m_growsWithComfort; }
    void SetGrowsWithComfort(bool value);

    // The font size in canvas units under which no text goes at comfort scale `scale`: 28 units
    // (26 px from the top of "h" to the bottom of "p" at 1080p) at 1, 40 units at 2.
    static float ReadableFloor(float scale);

    const std::vector<ColorSpan>& ColorSpans() const { return m_colorSpans; }
    // Later spans win where they overlap; an empty list shows the markup's colours alone.
    void SetColorSpans(std::span<const ColorSpan> spans);
    const std::optional<ColorSpan>& Emphasis() const { return m_emphasis; }
    void SetEmphasis(std::optional<ColorSpan> span);
    // The plain text without the characters that markup or colour spans make fully transparent.
    std::string ShownText() const;

    // The layout behind the current mesh, in box pixels (see TextLayout); up to date after
    // GetMesh().
    const TextLayout& Layout() const { return m_layout; }
    // Node units per layout pixel for the current mesh (1 / (canvas scale x zoom)).
    float UnitsPerPixel() const { return m_unitsPerPixel; }
    // The face and pixel size the current mesh was laid out in (null and 0 before the first).
    const std::shared_ptr<Font>& LayoutFont() const { return m_layoutFont; }
    int LayoutPixelSize() const { return m_layoutPixelSize; }
    // Whether the current layout (up to date after GetMesh()) lost lines to its box's height or
    // reaches past its box by more than half a pixel (glyph advances are rounded; a zoomed text
    // is judged at its authored size). The state's
    // cut texts and the main scene's tests judge a text by this.
    bool LayoutIsCut() const;

    const Texture* MainTexture(Renderer& renderer, Vector2 drawnPixelSize, int page) override;

    // The reading comfort (TextComfort) changed: lay out again at the next mesh or measure.
    void ComfortChanged();

    // The layout pass: a box that the readable floor does not fit grows (see above; nothing at
    // comfort scale 1), and a zoom come to rest lays the text out again.
    LayoutPhase GetLayoutPhase() const override { return LayoutPhase::SizeSelf; }
    void ApplyLayout() override;

    float LayoutMinSize(LayoutAxis axis) const override;
    float LayoutPreferredSize(LayoutAxis axis) const override;
    float LayoutFlexibleSize(LayoutAxis axis) const override;

    static void RegisterType(TypeBuilder<Text>& type);

protected:
    void OnPopulateMesh(UiMesh& mesh) override;
    // The atlas the current mesh's uvs point into; null when there is no font.
    GlyphAtlas* LayoutAtlas() const;

private:
    struct Sizing {
        std::shared_ptr<Font> font;
        int pixelSize = 0;
        float scale = 1.0f;  // device pixels per canvas unit
    };
    // What the current layout was made from; the same key again only recolours it.
    struct LayoutKey {
        uint64_t revision = 0;
        std::shared_ptr<Font> font;
        int pixelSize = 0;
        float scale = 0.0f;
        Vector2 box;
        Color color;
        bool operator==(const LayoutKey&) const = default;
    };
    Sizing CurrentSizing() const;
    // The scale of the nodes from this one up to its root canvas (1 outside a canvas), kept
    // within the range a layout is worth making for.
    float ZoomUnderCanvas() const;
    // Once a frame, in the layout pass: a zoom that has come to rest at a size the layout was not
    // made for asks for a new mesh (which the frame then draws).
    void WatchZoom();
    // The line starts of the text laid out unzoomed, for a zoomed layout to keep.
    const std::vector<int>& UnzoomedLineStarts(const Sizing& sizing, Vector2 box);
    // The largest pixel size from `floor` to `full` at which the text fits its box at `scale`.
    int FittedPixelSize(const std::shared_ptr<Font>& font, int floor, int full, float scale) const;
    bool FitsAt(const std::shared_ptr<Font>& font, int pixelSize, Vector2 box, float scale) const;
    void GrowBoxIfNeeded();
    TextSettings SettingsFor(Vector2 boxSize, float scale) const;
    void MarkTextChanged();

    std::string m_text;
    Ref<FontAsset> m_font;
    FontStyle m_fontStyle = FontStyle::Normal;
    int m_fontSize = 14;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalOverflow m_horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow m_verticalOverflow = VerticalOverflow::Truncate;
    float m_lineSpacing = 1.0f;
    bool m_richText = true;
    bool m_growsWithComfort = false;
    std::vector<ColorSpan> m_colorSpans;
    std::optional<ColorSpan> m_emphasis;

    TextLayouter m_layouter;
    TextLayout m_layout;
    LayoutKey m_layoutKey;
    std::shared_ptr<Font> m_layoutFont;
    int m_layoutPixelSize = 0;
    // The atlas the laid-out glyphs point into, held so that it is not given back under them.
    std::shared_ptr<GlyphAtlas> m_layoutAtlas;
    float m_unitsPerPixel = 1.0f;
    float m_layoutZoom = 1.0f;
    // The zoom last seen by WatchZoom, the frame it was first seen in, and whether it has held
    // since (a moving zoom lays out at the authored size).
    float m_seenZoom = 1.0f;
    uint64_t m_seenZoomFrame = 0;
    bool m_zoomHeld = true;
    std::vector<int> m_lineStarts;
    bool m_unzoomedCut = false;

    // Measuring for layout groups reuses its own buffers and remembers the last answers.
    mutable TextLayouter m_measurer;
    mutable TextLayout m_measured;
    mutable uint64_t m_revision = 1;
    mutable float m_measuredScale = 0.0f;
    mutable int m_measuredPixelSize = 0;
    // The last fit: what it was asked, and the size it found.
    struct FitKey {
        uint64_t revision = 0;
        const Font* font = nullptr;
        int floor = 0;
        int full = 0;
        Vector2 box;
        bool operator==(const FitKey&) const = default;
    };
    mutable FitKey m_fitKey;
    mutable int m_fitPixelSize = 0;
    // The box the readable floor needs when it does not fit (zero when it fits), and the size
    // content gave a box this text has grown.
    mutable Vector2 m_neededBox;
    Ref<Node> m_grownNode;
    Vector2 m_grownFrom;
    mutable uint64_t m_preferredWidthRevision = 0;
    mutable float m_preferredWidth = 0.0f;
    mutable uint64_t m_preferredHeightRevision = 0;
    mutable float m_preferredHeightWidth = -1.0f;
    mutable float m_preferredHeight = 0.0f;
};

}  // namespace engine
