#pragma once
// The record of one more-games entry, carried by its template.

#include <string>

#include "platform/object.h"

namespace ts {

class Text;

class GameData : public Component {
  public:
    std::string gameName;
    /// The store page the entry opens; empty hides the entry.
    std::string androidLink;
    /// Carried with the entry, not read by the game.
    std::string iOSLink;
    /// The entry's name label.
    Ref<Text> nameLabel;

    void inspect(Inspector& in) override;
};

}  // namespace ts
