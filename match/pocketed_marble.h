#pragma once
// The small picture of a marble that flies from a hole to a side's tray (a credit), or from a
// tray back to the board (a foul's return), and then destroys itself. A credit's picture stays
// in full view, a little larger than a marble until it settles into its tray slot; the return
// fades as it goes. It is drawn on the match screen's drop layer, above the turn banner.

#include <optional>

#include "platform/behaviour.h"
#include "platform/math.h"

namespace ts {

class CollectedTray;
class DropLayer;
class UiImage;

class PocketedMarble : public Behaviour {
  public:
    /// Player 1's and player 2's trays ("Transform1", "Transform2"), found at start.
    Ref<GameObject> tray1, tray2;
    /// Length of a flight, in flight-time units.
    float totalTime = 3;
    /// Flight time so far.
    float elapsedTime = 0;
    /// Where a returned marble was put on the board.
    Vec3 returnPlace;
    /// Flying from the hole to player 1's / player 2's tray.
    bool flyingTo1 = false, flyingTo2 = false;
    /// Flying from player 1's / player 2's tray back to the board.
    bool flyingBack1 = false, flyingBack2 = false;

    /// How much larger than at rest the picture leaves the hole.
    static constexpr float departureGrowth = 0.4f;
    /// A credit's picture has landed once this close to its slot (world units, across the board).
    static constexpr float landedWithin = 0.002f;

    /// Sets off on the flight its flags name: finds the trays, goes onto the drop layer and, for
    /// a tray flight, claims its slot, so the tray shows the marble only once it has landed. Run
    /// by whoever sets the flags, and at start.
    void takeOff();
    /// Ends a flight to a tray at once (the match is decided): its marble shows in the tray now.
    void landNow();

    void start() override;
    void update() override;
    void onDestroy() override;
    void inspect(Inspector& in) override;

  private:
    /// One frame of a flight to a tray; true when it arrived.
    bool flyToTray(const Ref<GameObject>& tray, float t, float dt);
    /// One frame of a return flight from a tray; true when it arrived.
    bool flyBack(const Ref<GameObject>& tray, float t, float dt);
    void fade(float alphaLoss);
    /// Where a flight to `tray` ends: the slot this picture fills, or the tray itself.
    Vec3 landingPoint(const Ref<GameObject>& tray);
    void land();
    /// Draws the picture on the drop layer at its world place.
    void showOnLayer();

    /// The tray whose slot this picture is flying to, and that slot.
    Ref<CollectedTray> landing_;
    int slot_ = -1;
    /// That slot's world point, found once: finding it lays out the screen.
    std::optional<Vec3> landingPoint_;
    /// Distance to the tray at the flight's first frame (0 before).
    float departureDistance_ = 0;
    /// The drop layer, and the picture as it draws it.
    Ref<DropLayer> layer_;
    Ref<UiImage> shown_;
};

}  // namespace ts
