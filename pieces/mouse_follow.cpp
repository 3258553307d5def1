/*
 * Puts its object under the pointer at the depth given by offset, once per frame from update() and
 * again whenever the aiming code calls follow() itself.
 */
#include "pieces/mouse_follow.h"

#include "match/game_manager.h"
#include "pieces/match_lookup.h"
#include "platform/input.h"
#include "platform/member_table.h"
#include "platform/rendering.h"

namespace ts {

void mouseFollow::start() {
    Vec3 p = transform().position();
    transform().setPosition({p.x, p.y, offset});
}

void mouseFollow::update() {
    follow();
}

void mouseFollow::follow() {
    gameManager* match = runningMatch();
    Camera* camera = Camera::main();
    // Without a match in play or a camera, the object and pointerInWorld keep their last values.
    if (!match || !match->inPlay || !camera) return;
    pointerInWorld = camera->screenToWorld(Input::pointerPosition(), pointerDistance);
    transform().setPosition({pointerInWorld.x, pointerInWorld.y, offset});
}

void mouseFollow::inspect(Inspector& in) {
    static const MemberTable<mouseFollow> members{
        {"offset", &mouseFollow::offset},
        {"tempPos", &mouseFollow::pointerInWorld},
    };
    members.list(*this, in);
}

}  // namespace ts
