#pragma once
// What the canvases ask to be drawn this frame, as triangles, canvas by canvas in drawing order
// (UiModule::canvasesInDrawOrder; overlays in a row as one): images as their fill shapes cut by
// their sprite's shape, labels as quads of their text's picture, placed in the label's rectangle as
// its alignment says.
//
// Vertices are in world units: screen pixels for overlays (origin at the lower-left corner, y up),
// the scene's units for camera and world canvases, which the renderer draws through the frame's
// camera. A camera canvas shows only through its own camera, as it stands before that camera; a
// canvas that needs a camera when there is none is left out. Graphics with a drawn alpha of 0 (an
// invisible blocker) and empty labels draw nothing.
//
// Text is asked for at the label's font size times the canvas's pixels per unit, so it is sharp at
// the size it shows, and wraps at the label's width unless a mesh label has word wrapping off.
//
// A ModelPreview is a draw of its own, in its place in the order, that names the model.
//
// A graphic wholly beneath a later opaque image of the same overlay (a window over a screen's
// buttons) is left out, and of one partly beneath only what shows is drawn (the window's inside
// around the cards on it). What the overlays' opaque images hide of the scene is told too
// (sceneCovers), so that the scene need not be drawn there.
//
// On an overlay, a piece joins an earlier draw of the same kind (of this overlay or of the overlays
// right before it) when nothing drawn in between overlaps it, so that the order of what overlaps is
// kept with few draw calls (the insides of all buttons in one draw, their edges in another).
//
// An opaque picture that covers the whole screen on an overlay (a menu screen's panel) hides all that
// lies below it: the scene, earlier canvases and earlier graphics are left out, and the picture itself
// is drawn without blending. A see-through one that lets at most half of what lies below show (a
// window's shade) is told too (shadesScene).

#include "internal/PictureSource.h"
#include "internal/TextSource.h"
#include "internal/UiShape.h"
#include "platform/engine/Math.h"
#include "platform/ui/Rect.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Camera;
class Canvas;
class Graphic;
class Image;
class Transform;

struct UiVertex {
    Vec3 position;
    Vec2 uv; // shapes: the fraction of the rectangle (0..1, y up); glyphs and pictures: texture coordinates
    Vec4 color;
    Vec2 pixelSize; // shapes: the rectangle's size in pixels, for edges and corners that keep their size
    UiEdge edge{};  // shapes: how the shader cuts them
    Vec4 outlineColor{0.0f}; // glyphs: their outline's colour
};

// Each draw takes the one small shader its pieces need: a software renderer pays for every branch of
// a shader that chooses per pixel, so no shader chooses.
enum class UiProgram : std::uint8_t {
    Flat,    // plain colour: rectangles, and the plain insides of larger shapes
    Shape,   // smooth edges and corners of rounded shapes, panels and circles
    Glyphs,  // a label's text over its outline (and its shadow, with the outline in the shadow's colour)
    Picture, // a picture file, tinted
};

// A run of triangles that one draw call covers, or a 3D model drawn at this place in the order.
struct UiDraw {
    UiProgram program = UiProgram::Flat;
    unsigned texture = 0; // glyphs and pictures
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
    bool blended = true;
    const Transform* model = nullptr; // a ModelPreview's: its meshes, and no triangles of its own
};

// A canvas's draws, or those of overlays in a row, which share them.
struct UiCanvasDraw {
    bool overlay = true;
    std::vector<UiDraw> draws;
};

class UiDrawList {
public:
    void build(const std::vector<Canvas*>& canvases, Vec2 screenSize, const Camera* drawCamera,
               TextSource& text);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiCanvasDraw>& canvases() const { return canvases_; }
    // Where images naming a picture file get its texture; without one they are left out.
    void setPictures(PictureSource* pictures) { pictures_ = pictures; }
    // Whether labels are drawn (they are, but for a picture of what lies behind them).
    void setLabelsDrawn(bool drawn) { labelsDrawn_ = drawn; }
    // Whether an opaque picture covers the screen, so that the scene need not be drawn.
    bool hidesScene() const { return hidesScene_; }
    // Whether a plain see-through shape on an overlay lies over the whole screen, letting at most
    // half of the scene's light through (kShadeAlpha): the shade behind a window.
    bool shadesScene() const { return shadesScene_; }
    static constexpr float kShadeAlpha = 0.5f;
    // Whether every canvas drawn is an overlay (none needs the scene's depth).
    bool onlyOverlays() const;
    // Whether anything is drawn with depth: a canvas in the scene's depth or a preview's model.
    bool needsDepth() const;
    // Where opaque images on overlays hide the scene, in screen pixels (origin at the lower-left
    // corner); they may overlap.
    const std::vector<Rect>& sceneCovers() const { return sceneCovers_; }

    // The triangles of a convex outline (an image's fill shape), three points each, as a fan about
    // its first point; nothing for fewer than three points.
    static std::vector<Vec2> triangulateFan(const std::vector<Vec2>& outline);
    // Where a picture of `size` stands inside `box` for this alignment.
    static Rect placeInside(const Rect& box, Vec2 size, TextGraphic::Alignment alignment);

private:
    // What a draw is made of, and where on its canvas the pieces in it lie.
    struct DrawKey {
        UiProgram program;
        unsigned texture;
        bool blended;
        bool operator==(const DrawKey&) const = default;
    };
    struct Building {
        std::vector<UiVertex> vertices;
        std::vector<Rect> areas; // where its pieces lie (each within its graphic's reach)
    };
    // The opaque areas of a canvas's images, and for each graphic whether they hide it wholly and how
    // many of them (the first ones) lie above it.
    struct Covering {
        std::vector<Rect> solids;
        std::vector<bool> hidden;
        std::vector<std::size_t> solidsAbove;
    };
    // How a piece's texture lies on it: as the fraction of the rectangle (shapes), or rows of a
    // picture from the top down (pictures, text), which may lie in part of its texture.
    struct Uv {
        bool pictureRows = false;
        Vec2 min{0.0f};
        Vec2 size{1.0f};
        static constexpr Uv fraction() { return {}; }
        static constexpr Uv rows(Vec2 min = Vec2(0.0f), Vec2 size = Vec2(1.0f)) { return {true, min, size}; }
        Vec2 at(Vec2 fraction) const;
    };

    static bool drawnThrough(const Canvas& canvas, const Camera* drawCamera);
    void addCanvas(const Canvas& canvas, Vec2 screenSize, TextSource& text);
    void finishCanvas();
    void addImage(const Image& image, float pixelsPerUnit, Vec2 screenSize, bool overlay);
    static bool coversScreen(const Image& image, Vec2 screenSize);
    static bool shadesScreen(const Image& image, Vec2 screenSize);
    static bool spansScreen(const Image& image, Vec2 screenSize);
    static Rect reach(const Graphic& graphic);
    static std::optional<Rect> solidArea(const Image& image, float pixelsPerUnit);
    static Covering covering(const std::vector<Graphic*>& graphics, float pixelsPerUnit);
    static std::optional<std::pair<Vec2, Vec2>> fillQuad(const Image& image);
    void addPicture(const std::string& sprite, const glm::mat4& toWorld, const Rect& rect, const Image& image,
                    UiVertex look);
    void addFramed(const glm::mat4& toWorld, const Rect& rect, UiVertex look, UiShape shape, bool opaque,
                   bool blendedEdges);
    // The part of `rect` from fraction `from` to `to`, less what lies under opaque images above it.
    void addQuad(const glm::mat4& toWorld, const Rect& rect, const UiVertex& look, Vec2 from, Vec2 to,
                 const Uv& uv = Uv::fraction());
    std::vector<std::pair<Vec2, Vec2>> shownParts(const glm::mat4& toWorld, const Rect& rect, Vec2 from,
                                                  Vec2 to) const;
    void addFan(const glm::mat4& toWorld, const Rect& rect, UiVertex look, const std::vector<Vec2>& fractions,
                const Uv& uv = Uv::fraction());
    void forgetAllBelow();
    void addLabel(const TextGraphic& label, float pixelsPerUnit, TextSource& text);
    void addVertex(const glm::mat4& toWorld, Vec2 local, const UiVertex& look);
    // Makes the draw that what follows goes into: an earlier one of this kind where that keeps the
    // order, else a new one.
    void openDraw(DrawKey key);
    void claim(const Rect& drawn);
    std::size_t drawFor(DrawKey key, const Rect& area) const;

    std::vector<UiVertex> vertices_;
    std::vector<UiCanvasDraw> canvases_;
    std::vector<Building> building_; // the canvas being built: one for each of its draws
    std::size_t open_ = 0;           // the draw being added to
    Rect area_{};                    // where the graphic being added may draw (its reach)
    std::span<const Rect> above_;    // the opaque areas above it
    std::vector<Rect> sceneCovers_;
    bool hidesScene_ = false;
    bool shadesScene_ = false;
    PictureSource* pictures_ = nullptr;
    bool labelsDrawn_ = true;
};

} // namespace engine
