/*
 * Turns the live provider's stage into the match screen's connection badge. Each update() reads
 * the stage afresh, hides the badge unless a match is playing, paused or ended, and otherwise
 * takes the line and dot colour from lookOf(). Without a provider the stage counts as Idle, so the
 * badge stays hidden.
 */
#include "home/online_indicator.h"

#include "home/online_play.h"
#include "platform/member_table.h"

namespace ts {
namespace {

OnlineStage stageNow() {
    const OnlinePlay* play = OnlinePlay::live();
    return play ? play->stage() : OnlineStage::Idle;
}

struct BadgeLook {
    std::string line;
    Color dot;
};

// The sign of `secondsToComeBack` tells whose connection dropped, and it matters only for Paused:
// 12 gives "OPPONENT AWAY: 12 S", 0 still counts as the opponent's, and -1 gives
// "RECONNECTING...".
BadgeLook lookOf(OnlineStage stage, int secondsToComeBack) {
    switch (stage) {
        case OnlineStage::Paused:
            // The other side's drop: how long it has left; this side's: it is coming back.
            return {secondsToComeBack < 0
                        ? std::string("RECONNECTING...")
                        : "OPPONENT AWAY: " + std::to_string(secondsToComeBack) + " S",
                    Color::rgb(242, 184, 48)};
        case OnlineStage::Ended:
            return {"OFFLINE", Color::rgb(150, 150, 150)};
        // Only Playing gets here from update(), which returns early for the stages without a
        // badge.
        default:
            return {"ONLINE", Color::rgb(76, 200, 80)};
    }
}

}  // namespace

std::string OnlineIndicator::connection() const {
    return stageName(stageNow());
}

void OnlineIndicator::update() {
    const OnlineStage stage = stageNow();
    const bool online = stage == OnlineStage::Playing || stage == OnlineStage::Paused ||
                        stage == OnlineStage::Ended;
    // Switches the object only on a change, since this runs on every update.
    if (badge && badge->activeSelf() != online) badge->setActive(online);
    if (!online) return;
    const OnlinePlay* play = OnlinePlay::live();
    const BadgeLook look = lookOf(stage, play ? play->secondsToComeBack() : -1);
    if (dot) dot->color = look.dot;
    if (label && label->text != look.line) label->text = look.line;
}

void OnlineIndicator::inspect(Inspector& in) {
    using M = MemberTable<OnlineIndicator>;
    static const M members{
        {"badge", &OnlineIndicator::badge},
        {"dot", &OnlineIndicator::dot},
        {"label", &OnlineIndicator::label},
        M::derived(
            "connection", [](const OnlineIndicator& i) { return i.connection(); },
            "the room connection"),
    };
    members.list(*this, in);
}

}  // namespace ts
