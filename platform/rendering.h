#pragma once
// Drawing the world: pictures, the camera, sprite and mesh renderers, the screen and its capture.
//
// Screen points are pixels with (0, 0) at the top-left corner and y growing downward, as input
// reports them. The camera is orthographic and looks along its forward axis (+z at rest), with
// its right axis (+x) to the right of the screen and its up axis (+y) toward the top.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math.h"
#include "platform/object.h"

namespace ts {

/// Pixels in memory: rows top to bottom, 3 (RGB) or 4 (RGBA) bytes a pixel, no padding.
struct Image {
    int width = 0;
    int height = 0;
    int channels = 4;
    std::vector<std::uint8_t> bytes;

    bool empty() const { return width <= 0 || height <= 0; }
};

/// The image as a PNG file's bytes (empty when it cannot be encoded).
std::vector<std::uint8_t> encodePng(const Image& image);
/// A PNG file's pixels as RGBA (empty image when the bytes are not a readable picture).
Image decodePng(const std::vector<std::uint8_t>& bytes);

/// A picture asset, loaded with Resources::load<Picture>("Pictures/Board") from a PNG file.
/// Its size is read at load; its pixels are decoded when first asked for (the drawing backend
/// uploads them when first drawn), so a run that never draws decodes no picture.
class Sprite {
  public:
    /// A picture made from RGBA pixels (generated pictures, tests).
    static std::shared_ptr<Sprite> fromImage(std::string name, Image rgba);
    /// A picture of this size whose RGBA pixels `make` gives when they are first asked for.
    static std::shared_ptr<Sprite> onDemand(std::string name, int width, int height,
                                            std::function<Image()> make);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    /// The resource path it was loaded from ("Pictures/Board").
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    /// The pixels, RGBA (empty when the file turns out unreadable).
    const Image& image() const;
    /// Whether the pixels have been decoded yet.
    bool decoded() const { return !decode_; }
    /// Distinguishes pictures for the backend's texture cache; never reused.
    std::uint64_t id() const { return id_; }

  private:
    Sprite(std::string name, Image rgba);
    Sprite(std::string name, int width, int height, std::function<Image()> decode);
    std::string name_;
    int width_ = 0, height_ = 0;
    mutable Image image_;
    mutable std::function<Image()> decode_;  ///< until the pixels are first asked for
    mutable std::once_flag decodeOnce_;
    std::uint64_t id_;
};

/// Pictures are sprites; game code says either.
using Picture = Sprite;

/// The main camera: orthographic, the visible height is twice `orthographicSize` world units
/// and the width follows the screen's aspect.
class Camera : public Component {
  public:
    /// Half the visible height, in world units.
    float orthographicSize = 5;
    /// What the screen is cleared to before the world is drawn.
    Color backgroundColor = Color::rgb(38, 30, 24);

    /// The first enabled camera of an active object, or nullptr.
    static Camera* main();
    ~Camera() override;

    /// The world point under a screen point, `distance` units in front of the camera.
    Vec3 screenToWorld(Vec2 screenPoint, float distance) const;
    /// Same, with the distance taken from the point's z (the engine's usual form).
    Vec3 screenToWorld(Vec3 screenPoint) const {
        return screenToWorld({screenPoint.x, screenPoint.y}, screenPoint.z);
    }
    /// The screen point of a world point; z is its distance in front of the camera.
    Vec3 worldToScreen(Vec3 world) const;
    /// Screen pixels per world unit at the current screen size.
    float pixelsPerUnit() const;

    void inspect(Inspector& in) override;

  protected:
    void onLive(bool live) override;
};

/// The screen the game is drawn on: its size, the keep-awake wish and the last drawn frame.
class Screen {
  public:
    /// Width and height in pixels (the logical size: the window is letterboxed around it).
    static int width();
    static int height();
    /// Keeps the display from dimming or sleeping while the game runs.
    static void setKeepAwake(bool on);
    static bool keepAwake();
    /// The last frame drawn, 24-bit RGB of the screen's size. Read it after the frame is drawn
    /// (an end-of-frame routine); before any frame it is an empty image.
    static Image capture();
};

/// A picture drawn flat in the board plane at its object's position, facing the camera.
class SpriteRenderer : public Component {
  public:
    std::shared_ptr<Sprite> sprite;  ///< nullptr draws nothing
    Color color = Color::white();    ///< tint, alpha included
    /// Drawn above every renderer with a lower order, whatever their depths.
    int sortingOrder = 0;
    /// Size in world units before the object's scale is applied.
    Vec2 size{1, 1};

    /// The picture's name ("" without one).
    std::string spriteName() const { return sprite ? sprite->name() : std::string(); }
    ~SpriteRenderer() override;
    void inspect(Inspector& in) override;

  protected:
    void onLive(bool live) override;
};

/// Named shading parameters ("_Color", "_Metallic") and the picture of a mesh renderer.
class Material {
  public:
    explicit Material(std::string name = "", std::shared_ptr<Sprite> mainTexture = nullptr);

    const std::string& name() const { return name_; }
    std::shared_ptr<Sprite> mainTexture;

    void setColor(std::string_view param, Color c);
    /// The colour parameter, or white when it was never set.
    Color getColor(std::string_view param) const;
    void setFloat(std::string_view param, float v);
    /// The number parameter, or 0 when it was never set.
    float getFloat(std::string_view param) const;
    bool hasColor(std::string_view param) const;
    bool hasFloat(std::string_view param) const;

  private:
    std::string name_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
};

/// What a mesh renderer draws.
enum class MeshShape {
    ShadedDisc,  ///< a piece seen from above: the picture tinted by "_Color", a highlight that
                 ///< grows with "_Metallic" and a soft contact shadow
    FlatDisc,    ///< a plain disc of the picture (or of "_Color" without one)
    Quad,        ///< a plain rectangle of the picture (or of "_Color")
};

/// A shape drawn with a material. Materials are shared until material() is asked for, which
/// gives this renderer its own copy (so greying one marble greys only that one).
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    explicit MeshRenderer(std::shared_ptr<Material> material,
                          MeshShape shape = MeshShape::ShadedDisc);
    MeshRenderer(const MeshRenderer& o);
    ~MeshRenderer() override;

    MeshShape shape = MeshShape::ShadedDisc;
    /// Size in world units (the disc's diameter) before the object's scale is applied.
    Vec2 size{1, 1};
    int sortingOrder = 0;
    bool castShadow = true;

    /// This renderer's own material (copied from the shared one on first use).
    Material& material();
    /// The material as assigned, possibly shared with other renderers; may be null.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    /// Swaps the material (the renderer shares the one given).
    void setMaterial(std::shared_ptr<Material> m);

    void inspect(Inspector& in) override;

  protected:
    void onLive(bool live) override;

  private:
    std::shared_ptr<Material> material_;
    bool ownsMaterial_ = false;
};

}  // namespace ts
