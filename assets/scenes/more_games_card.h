#pragma once
// The look of a more-games entry and the loader that fills the more-games panel.

namespace ts {

class Button;
class GameObject;
struct CatalogEntry;

/// Gives `root` a card: a button at the root, 0 the picture, 1 the name, and the entry's record.
void buildMoreGamesCard(GameObject& root, const CatalogEntry& entry);

/// Adds the no-connection notice (child 2) and the loader to the more-games panel `panel`, whose
/// entries go into `container` and whose close control is `close`.
void addMoreGamesLoader(GameObject& panel, GameObject& container, Button& close);

}  // namespace ts
