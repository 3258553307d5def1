#include "home/home_views.h"

#include "platform/member_table.h"
#include "platform/ui.h"

namespace ts {

void PickerItem::inspect(Inspector& in) {
    static const MemberTable<PickerItem> members{
        {"button", &PickerItem::button},
        {"picture", &PickerItem::picture},
    };
    members.list(*this, in);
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
