/*
 * Turns the bodies on the board into bytes and back, and carries out short text actions on the
 * running match. The board_action functions each write one line of words; runBoardAction splits
 * such a line, handles a rebuild or a whole board itself, and hands the rest to runOnMatch, which
 * needs a live match. Numbers travel as hexadecimal floats, so what is read back equals what was
 * written. A new action needs both its writer and its reading branch, with the words in the same
 * order.
 */
#include "app/online_board.h"

#include <array>
#include <charconv>
#include <cstring>
#include <sstream>

#include "engine/physics/physics_system.h"
#include "match/game_manager.h"
#include "match/release_gate.h"
#include "pieces/striker_area.h"
#include "platform/object.h"
#include "platform/physics.h"
#include "platform/ui.h"

namespace ts {
namespace {

// Three floats for position, four for rotation and three for each of the two velocities. The bytes
// carry no labels, so floatsOf and applyBoard must keep the same order.
constexpr std::size_t kFloatsPerBody = 13;
using BodyFloats = std::array<float, kFloatsPerBody>;

BodyFloats floatsOf(const Rigidbody& body) {
    // The pose in the parent's frame: a world pose set on a child and read back loses bits.
    const Transform& t = body.gameObject().transform();
    Vec3 p = t.localPosition(), v = body.velocity(), w = body.angularVelocity();
    Quat q = t.localRotation();
    return {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, w.x, w.y, w.z};
}

}  // namespace

std::vector<std::uint8_t> encodeBoard() {
    std::vector<std::uint8_t> data;
    for (Rigidbody* body : Physics::allBodies()) {
        const BodyFloats f = floatsOf(*body);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(f.data());
        // The floats go out as they lie in memory, so both ends must share byte order and float
        // format.
        data.insert(data.end(), bytes, bytes + sizeof f);
    }
    return data;
}

bool applyBoard(const std::vector<std::uint8_t>& data) {
    const std::vector<Rigidbody*> bodies = Physics::allBodies();
    // Nineteen bodies need exactly 19 * 52 = 988 bytes. Only the length is checked: a board with
    // equally many bodies in another order would pass, and each body would take another's numbers.
    if (data.size() != bodies.size() * sizeof(BodyFloats)) return false;
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        BodyFloats f;
        // Copied out instead of read in place, because a byte buffer may not be accessed as
        // floats.
        std::memcpy(f.data(), data.data() + i * sizeof f, sizeof f);
        Transform& t = bodies[i]->gameObject().transform();
        t.setLocalPosition({f[0], f[1], f[2]});
        t.setLocalRotation(Quat{f[3], f[4], f[5], f[6]});
        bodies[i]->setVelocity({f[7], f[8], f[9]});
        bodies[i]->setAngularVelocity({f[10], f[11], f[12]});
    }
    // Only once every body holds its new numbers, or the world would be built from a mixture of
    // both boards.
    rebuildBoard();
    return true;
}

void rebuildBoard() {
    if (PhysicsSystem* physics = PhysicsSystem::current()) physics->rebuildWorld();
}

}  // namespace ts

namespace ts {
namespace {

/// Exact to the bit: both machines' floats, and the recording's, must be the same numbers.
std::string hex(float v) {
    // The longest finite value, such as -1.fffffep+127, takes 14 characters, so the buffer has
    // room to spare. There is no 0x in front: 0.5 becomes 1p-1, the form readHex expects.
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::hex);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

bool readHex(const std::string& word, float& out) {
    auto r = std::from_chars(word.data(), word.data() + word.size(), out, std::chars_format::hex);
    // The whole word must be used up: 1p-1z starts with a good number but is refused.
    return r.ec == std::errc() && r.ptr == word.data() + word.size();
}

std::vector<std::string> wordsOf(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

/// Every release is the room's to fire: a playback of an online match fires them as recorded.
class RoomHoldsReleases final : public ReleaseGate {
  public:
    bool holdRelease(bool, const StrikerRelease&) override { return true; }
};

// Lives as long as the program, because the match keeps a bare pointer to it after runOnMatch
// returns.
RoomHoldsReleases roomHoldsReleases;

std::string fireShot(gameManager& match, int seat, const StrikerRelease& release) {
    Ref<GameObject> holder = seat == 1 ? match.striker1 : match.striker2;
    strikerArea* aim = holder ? holder->getComponent<strikerArea>() : nullptr;
    // Checked ahead of the rebuild, so a refused shot leaves the physics world as it was.
    if (!aim) return "no striker holder for seat " + std::to_string(seat);
    // Whatever the placement did to the physics world here (a person slides the holder on
    // frames of their own, the other machine on one), both fire from a world built afresh from
    // the same bodies; awake from the same count, both boards sleep alike.
    rebuildBoard();
    for (Rigidbody* body : Physics::allBodies()) body->wakeUp();
    aim->fireRelease(release);
    return {};
}

std::string runOnMatch(gameManager& match, const std::vector<std::string>& w) {
    // Seat 0 stands for a missing word or anything but exactly 1 or 2; the branches below refuse
    // it where they need a seat.
    const int seat = w.size() > 1 && (w[1] == "1" || w[1] == "2") ? w[1][0] - '0' : 0;
    if (w[0] == "gate" && w.size() == 1) {
        // A gate that is already set stays in charge; only a match without one gets the gate that
        // holds everything.
        if (!match.releaseGate) match.releaseGate = &roomHoldsReleases;
        return {};
    }
    // The clock is left a hair above zero instead of the turn being ended here, so the match
    // passes the turn by its own rules.
    if (w[0] == "timeout" && w.size() == 2 && seat) {
        (seat == 1 ? match.timer1 : match.timer2) = 1e-6f;
        return {};
    }
    float f[6];
    // How many numbers the action takes, with 0 for an unknown one. Counting the action and the
    // seat, place must have 3 words and fire 8.
    const std::size_t floats = w[0] == "place" ? 1 : w[0] == "fire" ? 6 : 0;
    if (!seat || floats == 0 || w.size() != 2 + floats) return "not an action this game makes";
    // All numbers are read before any is used, so a bad sixth one in a fire leaves the match
    // untouched.
    for (std::size_t i = 0; i < floats; ++i)
        if (!readHex(w[2 + i], f[i])) return "a number that cannot be read";
    // Same order as board_action::fire writes them: x, the three parts of the direction, pull,
    // force.
    if (floats == 6) return fireShot(match, seat, {f[0], {f[1], f[2], f[3]}, f[4], f[5]});
    Ref<Slider> slider = seat == 1 ? match.player1Slider : match.player2Slider;
    if (slider) slider->setValue(f[0]);
    // Moved directly as well, so the holder gets there even when the match has no slider.
    match.moveHolderTo(f[0]);
    return {};
}

}  // namespace

namespace board_action {

std::string place(int seat, float x) {
    return "place " + std::to_string(seat) + ' ' + hex(x);
}

std::string fire(int seat, const StrikerRelease& r) {
    return "fire " + std::to_string(seat) + ' ' + hex(r.x) + ' ' + hex(r.direction.x) + ' ' +
           hex(r.direction.y) + ' ' + hex(r.direction.z) + ' ' + hex(r.pull) + ' ' + hex(r.force);
}

std::string timeout(int seat) {
    return "timeout " + std::to_string(seat);
}

std::string rebuild() {
    return "rebuild";
}

std::string board(const std::vector<std::uint8_t>& data) {
    static const char* digits = "0123456789abcdef";
    std::string text = "board ";
    // High half first: the byte 175 becomes af. One body takes 104 digits.
    for (std::uint8_t b : data) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

std::string gate() {
    return "gate";
}

}  // namespace board_action

std::string runBoardAction(const std::string& action) {
    const std::vector<std::string> w = wordsOf(action);
    if (w.empty()) return "an empty action";
    // A rebuild or a board needs only the bodies, so both are dealt with before a match is asked
    // for.
    if (w[0] == "rebuild" && w.size() == 1) {
        rebuildBoard();
        return {};
    }
    // An odd number of digits skips this branch and ends up refused as an unknown action.
    if (w[0] == "board" && w.size() == 2 && w[1].size() % 2 == 0) {
        std::vector<std::uint8_t> data(w[1].size() / 2);
        for (std::size_t i = 0; i < data.size(); ++i) {
            // Both digits of a pair must be read: 4g would give 4 but stops one character short,
            // so it is refused. Nothing has touched the bodies yet, as the bytes gather in a local
            // buffer.
            auto r = std::from_chars(w[1].data() + 2 * i, w[1].data() + 2 * i + 2, data[i], 16);
            if (r.ec != std::errc() || r.ptr != w[1].data() + 2 * i + 2)
                return "a board that cannot be read";
        }
        return applyBoard(data) ? "" : "the board does not fit this one";
    }
    gameManager* match = gameManager::instance.get();
    if (!match) return "no match to act on";
    return runOnMatch(*match, w);
}

}  // namespace ts
