#pragma once
// The match screen's share: a screenshot of the finished frame in which the button was pressed,
// with the invitation text and the game's name as subject, handed to the share sheet.

#include <string>

#include "platform/behaviour.h"

namespace ts {

class scoreSharing : public Behaviour {
  public:
    /// The invitation text: ends with the store page, no line feed after it.
    static std::string matchText();

    /// Run by the match screen's share button.
    void OnShareButtonClick();
    /// Captures the screen at the end of this frame, writes the share file and shares it.
    Routine TakeSSAndShare(std::string message);

    void inspect(Inspector& inspector) override;
};

}  // namespace ts
