#include "home/home_views.h"

#include "platform/ui.h"

namespace ts {

void PickerItem::inspect(Inspector& in) {
    in.field("button", button);
    in.field("picture", picture);
}

void ShopItem::inspect(Inspector& in) {
    in.field("skin", skin);
    in.field("buy", buy);
    in.field("price", price);
    in.field("use", use);
    in.field("badge", badge);
    in.field("badgeLabel", badgeLabel);
}

}  // namespace ts
