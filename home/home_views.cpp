/*
 * Lists the scene references of picker and shop items by name for the inspector, through one
 * static table per type that all items of that type share.
 */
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
    static const MemberTable<ShopItem> members{
        {"skin", &ShopItem::skin},   {"buy", &ShopItem::buy},
        {"price", &ShopItem::price}, {"use", &ShopItem::use},
        {"badge", &ShopItem::badge}, {"badgeLabel", &ShopItem::badgeLabel},
    };
    members.list(*this, in);
}

}  // namespace ts
