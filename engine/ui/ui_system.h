#pragma once
// The UI backend: hands typed text to the focused field and advances animators (step 4) and
// draws the canvases as an overlay of the render system, laying them out as it draws. A frame
// that draws nothing lays nothing out: hit tests and rectangle reads lay out on demand. Panels
// fade in and out as they are drawn, so a run that draws nothing pays nothing for them; the
// fonts of labels not shown yet are readied as it draws, one style a frame.
// It is the input system's UI pointer layer while both live.

#include <vector>

#include "engine/core/engine_system.h"
#include "engine/ui/closing_panels.h"
#include "engine/ui/text_warmer.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_pointer.h"

namespace ts {

class InputSystem;
class Painter;
class RenderSystem;

class UiSystem final : public EngineSystem {
  public:
    /// Takes the UI layer of `input` (when given) until destroyed.
    explicit UiSystem(InputSystem* input = nullptr);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    /// Draws the UI as an overlay of `renderer` (after the world) until either goes away.
    void drawOn(RenderSystem& renderer);
    /// Fixes the screen the canvases are scaled to (tests); otherwise it follows Screen.
    void setScreenSize(Vec2 pixels);
    /// Draws the frame's layout (the render system's overlay calls this).
    void draw(Painter& painter);
    /// The visible UI objects of the last drawn layout, in drawing order.
    const std::vector<UiNode>& nodes() const { return nodes_; }
    /// A panel of the last drawn frame is still fading in or out: the next frame differs.
    bool transitionsRunning() const;
    /// The font styles readied for labels not drawn yet.
    const TextWarmer& textWarmer() const { return warmer_; }

    void pollEvents() override;
    void pointerEvents() override;

  private:
    InputSystem* input_;
    UiPointer pointer_;
    std::vector<UiNode> nodes_;
    ClosingPanels closing_;
    TextWarmer warmer_;
    bool screenFixed_ = false;
    RenderSystem* renderer_ = nullptr;
    int overlayId_ = 0;
};

}  // namespace ts
