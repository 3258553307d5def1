#pragma once
// The match screen's small connection badge: shown while a match against another machine runs,
// green while the two are in touch, amber while one side's connection is being taken up again.

#include <string>

#include "platform/behaviour.h"
#include "platform/object.h"
#include "platform/ui.h"

namespace ts {

class OnlineIndicator : public Behaviour {
  public:
    /// Scene data: the badge (hidden outside online matches), its dot and its line.
    Ref<GameObject> badge;
    Ref<UiImage> dot;
    Ref<Text> label;

    void update() override;
    void inspect(Inspector& in) override;

    /// The online stage's name ("playing", "paused", "ended"...), "idle" outside online play.
    std::string connection() const;
};

}  // namespace ts
