/*
 * Turns a recorded match into text and back, and reads and writes it as a file. The text is one
 * JSON header line, then one line per event, run of frame steps, check or held run, each opened by
 * a tag letter, and last a checksum of everything before it. Decoding checks the checksum first,
 * then the header, whose frame count bounds every body line. Fractional numbers travel as
 * hexadecimal text so they come back bit for bit. Each encoder here has a decoder that must change
 * with it.
 */
#include "engine/replay/replay_file.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <system_error>

#include "engine/core/json_input.h"
#include "engine/replay/replay_json.h"
#include "platform/log.h"

namespace ts {
namespace {

using nlohmann::json;

/// Frame steps of up to this many milliseconds are one character each ('0' + ms).
constexpr int kStepCharMax = '~' - '0';
/// Past these a file is not a match this game recorded: a half hour at a thousand frames a
/// second, a frame of a minute, a file of 16 MiB.
constexpr int kMostFrames = 1800 * 1000;
constexpr int kLongestStepMs = 60 * 1000;
constexpr std::uintmax_t kLargestFile = 16u << 20;
constexpr const char* kMagic = "tumbleshot";
/// The clock a recording may begin at: within a run of about thirty years.
constexpr double kLongestRunSeconds = 1e9;
// About 1.1 million million frames, far enough below the 64-bit limit that counting on from it
// does not overflow.
constexpr long long kMostRunFrames = 1ll << 40;
constexpr float kFastestTimeScale = 100;

// Hexadecimal holds the binary value exactly, where a decimal might round: 0.5 becomes "1p-1" and
// 1.5 becomes "1.8p+0". There is no 0x in front, which is also the form from_chars reads.
template <class F>
std::string hexFloat(F v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::hex);
    return ec == std::errc() ? std::string(buffer, end) : "0";
}

// The whole text has to be the number: "", "12x" and " 5" are refused. Floating-point types are
// read as hexadecimal, integers as decimal.
template <class T>
bool readNumber(std::string_view text, T& out) {
    std::from_chars_result r;
    if constexpr (std::is_floating_point_v<T>)
        r = std::from_chars(text.data(), text.data() + text.size(), out, std::chars_format::hex);
    else
        r = std::from_chars(text.data(), text.data() + text.size(), out);
    bool whole = !text.empty() && r.ec == std::errc() && r.ptr == text.data() + text.size();
    // Nothing the game records is infinite or not a number; a file saying so was made up.
    if constexpr (std::is_floating_point_v<T>) whole = whole && std::isfinite(out);
    return whole;
}

// The value must be a JSON string holding hexFloat() text; a plain JSON number is refused.
template <class T>
bool readJsonHex(const json& j, const char* key, T& out) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() && readNumber(it->get_ref<const std::string&>(), out);
}

/// The line's words: up to `n - 1` split at spaces, the rest as the last word.
std::vector<std::string_view> words(std::string_view line, std::size_t n) {
    std::vector<std::string_view> out;
    while (out.size() + 1 < n) {
        std::size_t space = line.find(' ');
        if (space == std::string_view::npos) break;
        out.push_back(line.substr(0, space));
        line.remove_prefix(space + 1);
    }
    out.push_back(line);
    return out;
}

// JSON quoting escapes line breaks, so any text stays on its one line. Bytes that are not valid
// UTF-8 are replaced instead of making dump() throw.
std::string jsonText(const std::string& s) {
    return json(s).dump(-1, ' ', false, json::error_handler_t::replace);
}

bool readJsonString(std::string_view text, std::string& out) {
    const json j = parseOutsideJson(text).value;
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

// Writes a tag, the frame and the fields, with free text last because words() leaves only the last
// word unsplit. Key "a" pressed at frame 12 without repeat becomes: K 12 10 "a".
void encodeEvent(std::string& out, const ReplayEvent& e) {
    const std::string frame = std::to_string(e.frame);
    if (const auto* input = std::get_if<InputEvent>(&e.what)) {
        std::visit(
            [&](const auto& ev) {
                using T = std::decay_t<decltype(ev)>;
                if constexpr (std::is_same_v<T, KeyEvent>) {
                    out += "K " + frame + ' ' + (ev.down ? '1' : '0') + (ev.repeat ? '1' : '0') +
                           ' ' + jsonText(ev.key);
                } else if constexpr (std::is_same_v<T, TextEvent>) {
                    out += "T " + frame + ' ' + jsonText(ev.text);
                } else {
                    // Whatever is left after keys and text is a pointer event, and one that is
                    // neither down nor move is written as up. A new input type needs a branch of
                    // its own above.
                    char kind = std::is_same_v<T, PointerDownEvent>   ? 'd'
                                : std::is_same_v<T, PointerMoveEvent> ? 'm'
                                                                      : 'u';
                    out += "P " + frame + ' ' + kind + ' ' + hexFloat(ev.position.x) + ' ' +
                           hexFloat(ev.position.y);
                }
            },
            *input);
    } else if (const auto* slide = std::get_if<SliderMove>(&e.what)) {
        out += "S " + frame + ' ' + hexFloat(slide->value) + ' ' + jsonText(slide->path);
    } else if (const auto* change = std::get_if<OutsideChange>(&e.what)) {
        out += "C " + frame + ' ' + jsonText(change->request);
    } else if (const auto* action = std::get_if<GameAction>(&e.what)) {
        out += "G " + frame + ' ' + (action->at == GameAction::At::Top ? 't' : 'e') + ' ' +
               jsonText(action->text);
    } else {
        // The last alternative left; std::get throws if the variant holds a kind without a branch
        // above.
        const AdNotice& n = std::get<AdNotice>(e.what);
        // The fields are known by position alone, and decodeNotice() reads the same nine places.
        // The amount is a hexadecimal string so that it keeps its exact value.
        json a = {int(n.format),
                  int(n.kind),
                  n.unitId,
                  n.error.code,
                  n.error.message,
                  n.reward.type,
                  hexFloat(n.reward.amount),
                  n.value.micros,
                  n.value.currencyCode};
        out += "A " + frame + ' ' + a.dump(-1, ' ', false, json::error_handler_t::replace);
    }
    out += '\n';
}

bool decodeNotice(std::string_view text, AdNotice& n) {
    const json a = parseOutsideJson(text).value;
    // The size is checked before any element is indexed, and the amount at place 6 must be text
    // because it is read as hexadecimal below.
    if (!a.is_array() || a.size() != 9 || !a[6].is_string()) return false;
    const auto format = replay_json::whole<int>(a[0]), kind = replay_json::whole<int>(a[1]);
    const auto code = replay_json::whole<int>(a[3]);
    const auto micros = replay_json::whole<std::int64_t>(a[7]);
    // Numbers become enum values only within the known range. Banner and FailedToShow serve as the
    // upper ends, so an enumerator added after them is refused until these bounds move.
    if (!format || *format < 0 || *format > int(AdFormat::Banner) || !kind || *kind < 0 ||
        *kind > int(AdNoticeKind::FailedToShow) || !code || !micros || !a[2].is_string() ||
        !a[4].is_string() || !a[5].is_string() || !a[8].is_string())
        return false;
    n.format = AdFormat(*format);
    n.kind = AdNoticeKind(*kind);
    n.unitId = a[2].get<std::string>();
    n.error.code = *code;
    n.error.message = a[4].get<std::string>();
    n.reward.type = a[5].get<std::string>();
    n.value.micros = *micros;
    n.value.currencyCode = a[8].get<std::string>();
    // Read last, so on failure `n` is already partly filled; decodeLine() then throws it away.
    return readNumber(a[6].get_ref<const std::string&>(), n.reward.amount);
}

/// One body line into `r`; false when it is not a line this version writes.
bool decodeLine(std::string_view line, ReplayFile& r) {
    // The shortest line passed on is a tag, a space and one more character.
    if (line.size() < 3 || line[1] != ' ') return false;
    const char tag = line[0];
    // The number asked for is the most words the tag can have, except for W, E and H: these want
    // two but ask for three, so that a surplus word shows up in the count and is refused.
    auto w = words(line.substr(2), tag == 'P' ? 4 : tag == 'D' || tag == 'A' || tag == 'C' ? 2 : 3);
    int frame = 0;
    // r.frames comes from the header, which therefore has to be decoded before any body line.
    if (!readNumber(w[0], frame) || frame < 0 || frame >= r.frames) return false;
    ReplayEvent e;
    e.frame = frame;
    // Events break out to the order check at the end; steps, checks and held runs are stored in
    // lists of their own and return at once.
    switch (tag) {
        case 'P': {
            Vec2 p;
            if (w.size() != 4 || w[1].size() != 1 || !readNumber(w[2], p.x) ||
                !readNumber(w[3], p.y))
                return false;
            if (w[1] == "d")
                e.what = InputEvent{PointerDownEvent{p}};
            else if (w[1] == "m")
                e.what = InputEvent{PointerMoveEvent{p}};
            else if (w[1] == "u")
                e.what = InputEvent{PointerUpEvent{p}};
            else
                return false;
            break;
        }
        case 'K': {
            KeyEvent k;
            if (w.size() != 3 || w[1].size() != 2 || !readJsonString(w[2], k.key)) return false;
            // Down and repeat are one digit each: "10" is a fresh press, "11" a repeated one, "00"
            // a release.
            if ((w[1][0] != '0' && w[1][0] != '1') || (w[1][1] != '0' && w[1][1] != '1'))
                return false;
            k.down = w[1][0] == '1';
            k.repeat = w[1][1] == '1';
            e.what = InputEvent{k};
            break;
        }
        case 'T': {
            TextEvent t;
            // The text is taken from the line itself, since words() may have split it at a space:
            // in T 5 "a b" it starts at 2 + 1 + 1 = 4.
            if (w.size() < 2 || !readJsonString(line.substr(2 + w[0].size() + 1), t.text))
                return false;
            e.what = InputEvent{t};
            break;
        }
        case 'S': {
            SliderMove s;
            if (w.size() != 3 || !readNumber(w[1], s.value) || !readJsonString(w[2], s.path))
                return false;
            e.what = s;
            break;
        }
        case 'C': {
            OutsideChange c;
            if (w.size() != 2 || !readJsonString(w[1], c.request)) return false;
            e.what = std::move(c);
            break;
        }
        case 'G': {
            GameAction a;
            if (w.size() != 3 || (w[1] != "t" && w[1] != "e") || !readJsonString(w[2], a.text))
                return false;
            a.at = w[1] == "t" ? GameAction::At::Top : GameAction::At::End;
            e.what = std::move(a);
            break;
        }
        case 'W': {
            int count = 0;
            // Held runs must follow one another without overlap: after a run of 5 frames from
            // frame 10, the next may begin at 15 at the earliest.
            const int after = r.held.empty() ? 0 : r.held.back().first + r.held.back().second;
            // Subtracting from the frame total avoids the overflow that frame + count could have.
            // With 100 frames in all, a run from frame 90 may hold at most 10.
            if (w.size() != 2 || !readNumber(w[1], count) || count < 1 ||
                count > r.frames - frame || frame < after)
                return false;
            r.held.emplace_back(frame, count);
            return true;
        }
        case 'A': {
            AdNotice n;
            if (w.size() != 2 || !decodeNotice(w[1], n)) return false;
            e.what = n;
            break;
        }
        case 'D': {
            // One character stands for one frame, so the run must end within the match: with 100
            // frames, a run from frame 97 has at most 3 characters.
            if (w.size() != 2 || w[1].empty() || frame + int(w[1].size()) > r.frames) return false;
            for (char c : w[1]) {
                // '@' is 64 and '0' is 48, so '@' means 16 ms. The range ends at '~', which is 78
                // ms; characters below '0' come out negative and are refused.
                int ms = c - '0';
                if (ms < 0 || ms > kStepCharMax) return false;
                r.steps.emplace_back(frame++, ms);
            }
            return true;
        }
        // A single step too long for one character, written out in milliseconds up to a minute.
        case 'E': {
            int ms = 0;
            if (w.size() != 2 || !readNumber(w[1], ms) || ms < 0 || ms > kLongestStepMs)
                return false;
            r.steps.emplace_back(frame, ms);
            return true;
        }
        case 'H': {
            ReplayCheck c;
            c.frame = frame;
            // The hash has exactly 16 digits, leading zeros included, so its length is checked
            // before 16 characters are read.
            if (w.size() != 2 || w[1].size() != 16) return false;
            auto [end, ec] = std::from_chars(w[1].data(), w[1].data() + 16, c.hash, 16);
            if (ec != std::errc() || end != w[1].data() + 16) return false;
            r.checks.push_back(c);
            return true;
        }
        default:
            return false;
    }
    // Events must not go back in time. Several may share a frame, and they keep the order they
    // have in the file.
    if (!r.events.empty() && r.events.back().frame > frame) return false;
    r.events.push_back(std::move(e));
    return true;
}

/// What a path that is not a regular file is, for the refusal.
std::string notAFile(std::filesystem::file_type type, const std::error_code& ec) {
    using T = std::filesystem::file_type;
    switch (type) {
        case T::not_found:
            return "does not exist";
        case T::directory:
            return "is a directory, not a replay file";
        case T::fifo:
            return "is a named pipe; only a regular file is read";
        case T::character:
        case T::block:
            return "is a device; only a regular file is read";
        case T::socket:
            return "is a socket; only a regular file is read";
        // Covers other kinds of file and a status that could not be had; the system's message is
        // added when there is one.
        default:
            return "cannot be read" + (ec ? ": " + ec.message() : std::string());
    }
}

// Packs neighbouring frames into D lines and gives each long step an E line. Steps of 16, 17, 90
// and 16 ms from frame 0 become: D 0 @A, then E 2 90, then D 3 @.
void encodeSteps(std::string& out, const std::vector<std::pair<int, int>>& steps) {
    std::size_t i = 0;
    while (i < steps.size()) {
        auto [frame, ms] = steps[i];
        if (ms > kStepCharMax) {
            out += "E " + std::to_string(frame) + ' ' + std::to_string(ms) + '\n';
            ++i;
            continue;
        }
        out += "D " + std::to_string(frame) + ' ';
        // The run stops at a gap in the frame numbers or at a long step, and the outer loop starts
        // a new line there. The first step always fits, so each pass moves on by at least one.
        for (int next = frame;
             i < steps.size() && steps[i].first == next && steps[i].second <= kStepCharMax;
             ++i, ++next)
            out += char('0' + steps[i].second);
        out += '\n';
    }
}

/// A clock the game could have run: none counts frames or seconds past what a run of years
/// reaches, so nothing played on from it overflows.
bool clockInRange(const ReplayClock& c) {
    // Stated as the range that is accepted, so a value that is not a number fails too.
    auto seconds = [](double s) { return s >= 0 && s <= kLongestRunSeconds; };
    return seconds(c.time) && seconds(c.unscaledTime) && seconds(c.realtime) &&
           c.accumulator >= 0 && c.accumulator <= 1 && c.timeScale >= 0 &&
           c.timeScale <= kFastestTimeScale && c.frameCount >= 0 && c.frameCount <= kMostRunFrames;
}

/// The header's fields into `r`; false when one is missing or does not fit.
bool decodeHeader(const json& header, ReplayFile& r) {
    using replay_json::member;
    const auto build = member<std::string>(header, "build");
    const auto seed = member<unsigned long long>(header, "seed");
    const auto frames = member<int>(header, "frames");
    const auto clock = header.find("clock");
    if (!build || !seed || !frames || clock == header.end()) return false;
    // A missing frame count becomes 0 below only to fill the field; the return expression still
    // refuses the header.
    const auto frameCount = member<long long>(*clock, "frameCount");
    r.build = *build;
    r.seed = *seed;
    r.frames = *frames;
    // A missing field becomes a JSON null, which the is_object() tests at the end refuse.
    r.game = header.value("game", json());
    r.outcome = header.value("outcome", json());
    r.clock.frameCount = frameCount.value_or(0);
    // The && chain reads each number before its range is tested, and clockInRange() needs the five
    // clock values read ahead of it. On failure `r` is left half filled, and decode() drops it.
    return frameCount && readJsonHex(header, "frameStep", r.frameStep) &&
           readJsonHex(header, "firstStep", r.firstStep) &&
           readJsonHex(*clock, "time", r.clock.time) &&
           readJsonHex(*clock, "unscaledTime", r.clock.unscaledTime) &&
           readJsonHex(*clock, "realtime", r.clock.realtime) &&
           readJsonHex(*clock, "accumulator", r.clock.accumulator) &&
           readJsonHex(*clock, "timeScale", r.clock.timeScale) && clockInRange(r.clock) &&
           r.frames >= 0 && r.frames <= kMostFrames && r.frameStep > 0 && r.frameStep <= 1 &&
           r.firstStep >= 0 && r.firstStep <= 1 && r.game.is_object() && r.outcome.is_object();
}

}  // namespace

// FNV-1a, one byte at a time, so a long input can be hashed in pieces by passing the last result
// as `h`: "ab" gives the same as "a" followed by "b". With size 0 the data is not touched and `h`
// comes back unchanged. The product wraps at 64 bits, as the hash intends.
std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        h ^= p[i];
        h *= 1099511628211ull;
    }
    return h;
}

// Events and held runs have to be in frame order already: they are written as they stand, and
// decodeLine() refuses them otherwise. Checks and steps are not tested for order.
std::string ReplayFile::encode() const {
    json clockJson = {
        {"time", hexFloat(clock.time)},           {"unscaledTime", hexFloat(clock.unscaledTime)},
        {"realtime", hexFloat(clock.realtime)},   {"accumulator", hexFloat(clock.accumulator)},
        {"timeScale", hexFloat(clock.timeScale)}, {"frameCount", clock.frameCount}};
    // Dumped without indentation, so the header takes exactly one line and decode() can cut it off
    // at the first line break.
    json header = {{"replay", kMagic},
                   {"version", kVersion},
                   {"build", build},
                   {"seed", seed},
                   {"frameStep", hexFloat(frameStep)},
                   {"firstStep", hexFloat(firstStep)},
                   {"frames", frames},
                   {"clock", clockJson},
                   {"game", game},
                   {"outcome", outcome}};
    std::string out = header.dump(-1, ' ', false, json::error_handler_t::replace) + '\n';
    for (const ReplayEvent& e : events) encodeEvent(out, e);
    encodeSteps(out, steps);
    for (const ReplayCheck& c : checks) {
        // Sixteen digits and the closing zero; %016 pads small hashes because the decoder wants
        // the full width.
        char hash[17];
        std::snprintf(hash, sizeof hash, "%016llx", (unsigned long long)c.hash);
        out += "H " + std::to_string(c.frame) + ' ' + hash + '\n';
    }
    for (const auto& [first, count] : held)
        out += "W " + std::to_string(first) + ' ' + std::to_string(count) + '\n';
    char sum[24];
    // Hashes all the text so far, including the line break before the checksum line; decode()
    // hashes the same stretch.
    std::snprintf(sum, sizeof sum, "# %016llx\n",
                  (unsigned long long)fnv1a(out.data(), out.size()));
    return out + sum;
}

// The checks go from the file as a whole to its details: ending, checksum, kind, version, header,
// then body. `refused` is set only when nothing is returned, and names the first check that
// failed.
std::optional<ReplayFile> ReplayFile::decode(const std::string& text, std::string& refused) {
    // The checksum line comes last: without it the file was cut short.
    std::size_t end = text.size();
    if (end == 0 || text[end - 1] != '\n') {
        refused = "the file is cut short (it does not end with its checksum line)";
        return std::nullopt;
    }
    // Starts the search before the final line break, to find the one that ends the line before. If
    // there is none, the text is a single line beginning at 0.
    std::size_t lastStart = text.rfind('\n', end - 2);
    lastStart = lastStart == std::string::npos ? 0 : lastStart + 1;
    std::string_view last(text.data() + lastStart, end - 1 - lastStart);
    std::uint64_t sum = 0;
    // "# " and 16 digits make 18 characters. from_chars has to stop exactly at the end, so a stray
    // character among the digits is refused.
    if (last.size() != 18 || last.substr(0, 2) != "# " ||
        std::from_chars(last.data() + 2, last.data() + 18, sum, 16).ptr != last.data() + 18) {
        refused = "the file is cut short (it does not end with its checksum line)";
        return std::nullopt;
    }
    if (fnv1a(text.data(), lastStart) != sum) {
        refused = "the file is damaged or was edited (its checksum does not match)";
        return std::nullopt;
    }
    std::size_t headerEnd = text.find('\n');
    const json header = parseOutsideJson(std::string_view(text).substr(0, headerEnd)).value;
    // A header without the field gives an empty optional, which also differs from kMagic.
    if (replay_json::member<std::string>(header, "replay") != kMagic) {
        refused = "this is not a replay file";
        return std::nullopt;
    }
    const auto version = replay_json::member<int>(header, "version");
    // Older versions down to kOldestVersion go through the same decoders below, so a change to a
    // line's form must still accept theirs.
    if (!version || *version < kOldestVersion || *version > kVersion) {
        // The version found is quoted only if it is a simple value; anything nested or missing
        // shows as "?".
        const auto said = header.find("version");
        refused = "the replay's format version " +
                  (said != header.end() && said->is_primitive() ? said->dump() : "?") +
                  " is not this build's (" + std::to_string(kVersion) + ")";
        return std::nullopt;
    }
    ReplayFile r;
    if (!decodeHeader(header, r)) {
        refused = "the replay's header is incomplete or out of range";
        return std::nullopt;
    }
    int lineNumber = 1;
    // Stops at the checksum line. Each line before it ends in a line break, so the find() below
    // succeeds.
    for (std::size_t at = headerEnd + 1; at < lastStart; ++lineNumber) {
        std::size_t nl = text.find('\n', at);
        std::string_view line(text.data() + at, nl - at);
        if (!decodeLine(line, r)) {
            refused = "line " + std::to_string(lineNumber + 1) + " of the replay cannot be read";
            return std::nullopt;
        }
        at = nl + 1;
    }
    return r;
}

std::optional<ReplayFile> readReplayFile(const std::filesystem::path& path, std::string& refused) {
    namespace fs = std::filesystem;
    // Opening a named pipe waits for a writer and a device never ends: only a regular file is
    // opened at all.
    std::error_code ec;
    // Follows symbolic links, so a link to a regular file is accepted.
    const fs::file_status status = fs::status(path, ec);
    if (status.type() != fs::file_type::regular) {
        refused = "it " + notAFile(status.type(), ec);
        return std::nullopt;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    // Checked before the buffer is allocated, so a huge file costs no memory.
    if (ec || size > kLargestFile) {
        refused = "it is far larger than any replay (over 16 MiB)";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        refused = "it cannot be opened";
        return std::nullopt;
    }
    // Never more than the size seen: a file that grows meanwhile is read only that far.
    std::string text(std::size_t(size), '\0');
    in.read(text.data(), std::streamsize(text.size()));
    // If the file shrank after its size was taken, only what was read is kept, and decode() judges
    // that.
    text.resize(std::size_t(in.gcount()));
    return ReplayFile::decode(text, refused);
}

// Writes to a temporary name, renames it into place and then deletes the oldest replays beyond
// `keep`. Returns the final path, or an empty one if the write or the rename failed. With `keep`
// at 1 or more the new file normally survives, as its name sorts last.
std::filesystem::path writeReplayFile(const ReplayFile& replay, const std::filesystem::path& folder,
                                      int keep) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error is not looked at here: without the folder the stream below fails to open, and that
    // is reported.
    fs::create_directories(folder, ec);
    // Names sort by time of writing; the counter keeps two replays of one moment apart.
    static int counter = 0;
    char name[64];
    // The time is padded to 19 digits so that sorting the names as text sorts them by time.
    std::snprintf(name, sizeof name, "match-%019lld-%03d.replay",
                  (long long)std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::system_clock::now().time_since_epoch())
                      .count(),
                  counter++ % 1000);
    fs::path target = folder / name;
    // In the same folder, so the rename does not cross file systems. Its extension is .tmp, which
    // keeps an unfinished file out of the .replay list below.
    fs::path temp = folder / (std::string(name) + ".tmp");
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        const std::string text = replay.encode();
        out.write(text.data(), std::streamsize(text.size()));
        // Pushes the data out now, so that a full disk shows in the stream's state before it is
        // tested. The enclosing block closes the file before the rename.
        out.flush();
        if (!out) {
            Log::warning("replay: cannot write " + temp.string());
            fs::remove(temp, ec);
            return {};
        }
    }
    // The final name appears only once the content is complete, so a reader does not meet half a
    // replay.
    fs::rename(temp, target, ec);
    if (ec) {
        Log::warning("replay: cannot write " + target.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return {};
    }
    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().extension() == ".replay") kept.push_back(entry.path());
    std::sort(kept.begin(), kept.end());
    // With 5 files and `keep` at 3, the indices 0 and 1 are removed, the two oldest. Adding `keep`
    // to the index instead of subtracting it from the size avoids wrapping below zero when there
    // are fewer files.
    for (std::size_t i = 0; i + std::size_t(keep) < kept.size(); ++i) fs::remove(kept[i], ec);
    return target;
}

}  // namespace ts
