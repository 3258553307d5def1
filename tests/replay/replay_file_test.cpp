// The replay file: every kind of line reads back as written (window frame steps, a step too
// long for one character, odd text), and a file that was cut, edited, made by another build or
// is not a replay at all is refused by `--replay` with status 2 and a reason, never played.

#include "engine/replay/replay_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/replay_run.h"
#include "engine/replay/build_id.h"
#include "platform/log.h"
#include "tests/app/cli_run.h"

namespace ts {
namespace {

// Builds one replay that carries all the kinds of event, held runs, steps and state hashes, and
// the tests below start from its encoded text. One test decodes that text and compares it with the
// source. A table then damages it, either by changing the struct before encoding or by editing the
// text and summing it again, so that the checks behind the checksum are reached too. Each damaged
// text goes to disk and through both the reader and the command. The last two tests leave the
// format and look at which paths are refused and how many files a folder keeps.
ReplayFile sample() {
    ReplayFile f;
    f.build = buildId();
    f.seed = 77;
    f.frameStep = 1.0 / 60;
    // Has no exact decimal or binary form that is short, so the exact comparison after decoding
    // fails if the text rounds it.
    f.firstStep = 0.0123456789;
    f.clock = {12.5, 13.25, 13.25, 0.0071, 1, 420};
    f.game = {{"scene", "VsComputer"}, {"ints", {{"coin", 250}}}};
    f.outcome = {{"line", "player 1 wins"}};
    f.frames = 400;
    // Events stay in frame order from here down, since a line whose frame goes back is refused.
    // Several may share a frame.
    f.events.push_back({0, InputEvent{PointerDownEvent{{100.25f, 700.125f}}}});
    f.events.push_back({1, InputEvent{PointerMoveEvent{{-3.0e-7f, 1e9f}}}});
    f.events.push_back({2, InputEvent{PointerUpEvent{{0.1f, 0.2f}}}});
    f.events.push_back({2, InputEvent{KeyEvent{"back", true, false}}});
    f.events.push_back({3, InputEvent{KeyEvent{"a \"b\"", false, true}}});
    // The format is one event per line, so the newline inside this text must be escaped, and the
    // two-byte UTF-8 character must come back as the same bytes.
    f.events.push_back({3, InputEvent{TextEvent{"line\nnext \xc3\xa9 end"}}});
    f.events.push_back({5, SliderMove{"Canvas/Slider 1/0", 0.3333f}});
    AdNotice n;
    n.kind = AdNoticeKind::RewardEarned;
    n.format = AdFormat::Rewarded;
    n.unitId = "unit/7";
    n.error = {3, "No fill."};
    n.reward = {"coins", 2.5};
    n.value = {1000, "USD"};
    f.events.push_back({7, GameAction{GameAction::At::Top, "fire 1 0x1p-3"}});
    f.events.push_back({7, GameAction{GameAction::At::End, "board \"00ff\"\n"}});
    // Frame 399 is the last of 400. The damages that append a line use 399 as well, so that
    // neither order nor range is what gets them refused.
    f.events.push_back({399, n});
    // Each pair is a first frame and a length: 10 to 14, 16 alone, then 395 to 399, which ends
    // exactly on the last frame. Runs may not overlap, be empty or pass the end.
    f.held = {{10, 5}, {16, 1}, {395, 5}};
    // The steps alternate, 17 ms on odd frames and 16 on even ones, beginning at frame 1 because
    // the first step is held apart in firstStep.
    for (int i = 1; i < 60; ++i) f.steps.emplace_back(i, 16 + i % 2);
    f.steps.emplace_back(60, 100);  // past one character
    f.steps.emplace_back(61, 0);
    f.steps.emplace_back(90, 33);
    // The second hash has its top bit set, so it would not survive being read as a signed 64-bit
    // number.
    f.checks = {{49, 0x0123456789abcdefull}, {399, 0xfedcba9876543210ull}};
    return f;
}

TEST(ReplayFileTest, EveryLineReadsBackAsWritten) {
    const ReplayFile f = sample();
    std::string refused;
    auto back = ReplayFile::decode(f.encode(), refused);
    ASSERT_TRUE(back) << refused;
    // Encoding again covers the fields not compared one by one. It can't show a loss that encode
    // itself makes, since both texts would have it, so the checks below compare decoded values
    // with the source.
    EXPECT_EQ(back->encode(), f.encode());
    EXPECT_EQ(back->firstStep, f.firstStep);
    EXPECT_EQ(back->clock.accumulator, f.clock.accumulator);
    EXPECT_EQ(back->steps, f.steps);
    // Stops the test on a mismatch, because the fixed indexes below would otherwise read past the
    // end. They follow the order of sample(): 5 is the text, 7 and 8 the game actions, the last
    // one the notice.
    ASSERT_EQ(back->events.size(), f.events.size());
    const auto& text = std::get<TextEvent>(std::get<InputEvent>(back->events[5].what));
    EXPECT_EQ(text.text, "line\nnext \xc3\xa9 end");
    const auto& down = std::get<PointerDownEvent>(std::get<InputEvent>(back->events[0].what));
    EXPECT_EQ(down.position.y, 700.125f);
    const auto& notice = std::get<AdNotice>(back->events.back().what);
    EXPECT_EQ(notice.reward.amount, 2.5);
    EXPECT_EQ(notice.unitId, "unit/7");
    EXPECT_EQ(back->checks.back().hash, 0xfedcba9876543210ull);
    EXPECT_EQ(back->held, f.held);
    const auto& end = std::get<GameAction>(back->events[8].what);
    EXPECT_EQ(end.at, GameAction::At::End);
    EXPECT_EQ(end.text, "board \"00ff\"\n");
    EXPECT_EQ(std::get<GameAction>(back->events[7].what).at, GameAction::At::Top);
}

// Appends the closing line: "# ", sixteen zero-padded hex digits of the FNV-1a hash of all the
// text before it, and a newline. That is 19 characters and a terminator, within the 24 of the
// buffer.
std::string withChecksum(const std::string& body) {
    char sum[24];
    std::snprintf(sum, sizeof sum, "# %016llx\n",
                  (unsigned long long)fnv1a(body.data(), body.size()));
    return body + sum;
}

/// The version this build writes, as the header spells it.
const std::string kVersionField = "\"version\":" + std::to_string(ReplayFile::kVersion);

/// The sample's text without its checksum line.
std::string body() {
    std::string text = sample().encode();
    // Searches from the back, so a "# " earlier in the text could not cut the body short.
    return text.substr(0, text.rfind("# "));
}

/// The sample's text with `from` replaced by `to` and the checksum made good again: a file
/// made up to pass it.
std::function<std::string()> edited(std::string from, std::string to) {
    // Captures copies, because the table calls this during static initialisation and the text is
    // only built when the test runs.
    return [from, to] {
        std::string b = body();
        const std::size_t at = b.find(from);
        // An edit that finds nothing fails the test by name, so a change of format can't leave a
        // case testing an undamaged file. Only the first match is replaced.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) b.replace(at, from.size(), to);
        return withChecksum(b);
    };
}

// One way to spoil a replay. The name becomes both the test's name and part of its file name, so
// it must be unique and hold only letters, digits and underscores.
struct Damage {
    const char* name;
    std::function<std::string()> text;
    const char* reason;  ///< part of the message
};

// Each entry should break one rule and leave the rest intact, so that the reason names the check
// meant. Limits are tried just past the edge where possible: frame 400 of 400, a held run of 6
// from 395, and 18446744073709551616, which is one more than 64 unsigned bits hold.
const Damage kDamages[] = {
    {"cut_in_half",
     [] {
         auto t = sample().encode();
         return t.substr(0, t.size() / 2);
     },
     "cut short"},
    {"checksum_line_cut",
     [] {
         auto t = sample().encode();
         // Takes off the newline and the last four hex digits. A partial checksum line must count
         // as a cut file, not as a wrong checksum.
         return t.substr(0, t.size() - 5);
     },
     "cut short"},
    {"one_byte_edited",
     [] {
         auto t = sample().encode();
         // Turns the move at frame 1 into one at frame 2. The line stays well formed and in order,
         // so only the checksum can tell.
         t[t.find("P 1 m") + 2] = '2';
         return t;
     },
     "checksum"},
    {"another_build",
     [] {
         ReplayFile f = sample();
         // encode() sums the changed text afresh, so the file is whole and the build is the only
         // thing wrong.
         f.build = "0000000000000000";
         return f.encode();
     },
     "another build"},
    {"newer_format",
     [] {
         std::string b = body();
         b.replace(b.find(kVersionField), kVersionField.size(), "\"version\":9");
         return withChecksum(b);
     },
     "version"},
    {"not_a_replay", [] { return withChecksum("{\"hello\":1}\n"); }, "not a replay"},
    {"empty", [] { return std::string(); }, "cut short"},
    {"event_past_the_end", [] { return withChecksum(body() + "P 400 d 1p+0 1p+0\n"); }, "line"},
    {"unknown_line", [] { return withChecksum(body() + "Z 3 what\n"); }, "line"},
    {"events_out_of_order", [] { return withChecksum(body() + "K 1 10 \"a\"\n"); }, "line"},
    {"text_line_without_text", [] { return withChecksum(body() + "T 399\n"); }, "line"},
    {"not_a_number_position", [] { return withChecksum(body() + "P 399 d nan 0p+0\n"); }, "line"},
    {"endless_match",
     [] {
         ReplayFile f = sample();
         // Still fits a 32-bit int, so this is refused for its length and not for overflowing.
         f.frames = 2000000000;
         return f.encode();
     },
     "header"},
    {"game_action_at_no_point", edited("G 7 t ", "G 7 x "), "line"},
    {"game_action_without_text", [] { return withChecksum(body() + "G 399 t\n"); }, "line"},
    {"held_past_the_end", edited("W 395 5", "W 395 6"), "line"},
    {"held_runs_overlapping", edited("W 16 1", "W 14 1"), "line"},
    {"held_none", edited("W 16 1", "W 16 0"), "line"},
    {"bad_number", [] { return withChecksum(body() + "P 399 d 1zz 0\n"); }, "line"},
    {"unknown_scene",
     [] {
         ReplayFile f = sample();
         f.game["scene"] = "Nowhere";
         return f.encode();
     },
     "not in this build"},
    {"header_missing_clock",
     [] {
         std::string b = body();
         // Both names are 7 characters with their quotes. The header stays valid JSON and merely
         // lacks the key.
         b.replace(b.find("\"clock\""), 7, "\"clack\"");
         return withChecksum(b);
     },
     "header"},
    // Numbers that do not fit where they go, and values of the wrong kind.
    {"frames_past_int", edited("\"frames\":400", "\"frames\":1e39"), "header"},
    {"frames_a_fraction", edited("\"frames\":400", "\"frames\":399.5"), "header"},
    {"seed_past_64_bits", edited("\"seed\":77", "\"seed\":18446744073709551616"), "header"},
    {"seed_huge", edited("\"seed\":77", "\"seed\":1e308"), "header"},
    {"seed_negative", edited("\"seed\":77", "\"seed\":-1"), "header"},
    {"frame_count_huge", edited("\"frameCount\":420", "\"frameCount\":1e308"), "header"},
    {"frame_count_at_the_end_of_time",
     edited("\"frameCount\":420", "\"frameCount\":9223372036854775807"), "header"},
    {"clock_past_a_float", edited("\"timeScale\":\"1p+0\"", "\"timeScale\":\"1p+200\""), "header"},
    {"version_huge", edited(kVersionField, "\"version\":1e308"), "version"},
    {"version_as_text", edited(kVersionField, "\"version\":\"2\""), "version"},
    {"magic_a_number", edited("\"replay\":\"tumbleshot\"", "\"replay\":7"), "not a replay"},
    {"build_a_number", edited("\"build\":\"", "\"build\":5,\"b\":\""), "header"},
    {"notice_format_huge", edited("A 399 [1,", "A 399 [1e39,"), "line"},
    {"notice_kind_past_64_bits", edited("A 399 [1,5,", "A 399 [1,18446744073709551616,"), "line"},
    {"notice_code_huge", edited("\"unit/7\",3,", "\"unit/7\",1e308,"), "line"},
    {"notice_micros_huge", edited(",1000,", ",1e308,"), "line"},
    {"notice_unit_a_number", edited("\"unit/7\"", "7"), "line"},
    {"notice_nested_deep", edited("A 399 [1,", "A 399 [" + std::string(100000, '[') + "1,"),
     "line"},
    {"stake_past_int", edited("\"scene\":", "\"stake\":1e39,\"scene\":"), "stake"},
    {"coins_past_64_bits", edited("\"coin\":250", "\"coin\":18446744073709551616"), "coin"},
    {"idle_threshold_past_a_float", edited("\"scene\":", "\"idleSeconds\":1e308,\"scene\":"),
     "idleSeconds"},
    {"ad_network_out_of_range",
     edited("\"scene\":",
            "\"ads\":{\"settings\":[[2,1,false,5,0]],\"fillSeed\":1,\"fillDraws\":0,\"ads\":[]},"
            "\"scene\":"),
     "ads"},
    {"name_a_number", edited("\"ints\"", "\"strings\":{\"PlayerName\":3},\"ints\""), "PlayerName"},
};

class ReplayRefusal : public ::testing::TestWithParam<Damage> {};

TEST_P(ReplayRefusal, TheCommandRefusesItWithStatus2) {
    Log::setEcho(false);
    const Damage& d = GetParam();
    auto path = std::filesystem::path(::testing::TempDir()) /
                ("refused_" + std::string(d.name) + "_" + std::to_string(::getpid()) + ".replay");
    {
        // The inner scope closes the stream, so the whole text is on disk before it is read.
        std::ofstream out(path, std::ios::binary);
        out << d.text();
    }
    std::string refused;
    auto file = readReplayFile(path, refused);
    // A file that decodes may still be refused for what it asks of this build. An accepted file
    // gives an empty string, in which the reason can't be found, so the check below fails.
    if (file) refused = replayRefusal(*file);
    EXPECT_NE(refused.find(d.reason), std::string::npos) << refused;
    ::testing::internal::CaptureStderr();
    int status = runReplayCommand(path.string(), true);
    std::string said = ::testing::internal::GetCapturedStderr();
    // These are expectations rather than assertions, so the file is removed even when one fails.
    EXPECT_EQ(status, 2);
    EXPECT_NE(said.find("cannot replay"), std::string::npos) << said;
    std::filesystem::remove(path);
}

INSTANTIATE_TEST_SUITE_P(Damaged, ReplayRefusal, ::testing::ValuesIn(kDamages),
                         [](const auto& param) { return std::string(param.param.name); });

// Only a regular file within the size bound is read: the real game refuses anything else at once
// (a device or a named pipe would otherwise be read, or waited on, for ever) and says what it is.
TEST(ReplayFileTest, WhatIsNotAReplayFileIsRefusedAtOnceWithWhatItIs) {
    test::ScratchFolder folder("replay_not_a_file");
    const auto pipe = folder.path / "pipe", big = folder.path / "big.replay";
    // Nothing ever writes to this pipe, so a plain open for reading would block.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // resize_file needs a file that exists, so an empty one is made first.
    std::ofstream(big).close();
    std::filesystem::resize_file(big, 17u << 20);  // sparse: no time spent writing it
    struct Case {
        std::string path;
        const char* says;
    };
    const Case cases[] = {
        {folder.path.string(), "is a directory"},
        {"/dev/zero", "is a device"},
        {pipe.string(), "is a named pipe"},
        {big.string(), "is far larger than any replay"},
        {(folder.path / "no" / "such.replay").string(), "does not exist"},
    };
    for (const Case& c : cases) {
        // Killed after ten seconds, a run that reads for ever fails here instead of hanging.
        test::GameRun r = test::runGame(
            "--replay " + c.path + " --headless --data-dir " + (folder.path / "data").string(),
            "2>&1", "timeout -s KILL 10 env");
        EXPECT_EQ(r.status, 2) << c.path << "\n" << r.out;
        EXPECT_NE(r.out.find("cannot replay " + c.path + ": it " + c.says), std::string::npos)
            << c.path << "\n"
            << r.out;
    }
}

// Only the newest replays are kept in a folder, each written whole under its own name.
TEST(ReplayFileTest, TheFolderKeepsTheNewestTwenty) {
    auto dir = std::filesystem::path(::testing::TempDir()) / ("kept_" + std::to_string(::getpid()));
    // Clears leftovers so that the count below is of this run alone. The first write therefore has
    // to create the folder.
    std::filesystem::remove_all(dir);
    std::vector<std::filesystem::path> written;
    // Three more than are kept: seeds 0 to 2 must go, and 3 to 22 stay.
    for (int i = 0; i < 23; ++i) {
        ReplayFile f = sample();
        f.seed = std::uint64_t(i);
        written.push_back(writeReplayFile(f, dir));
        ASSERT_FALSE(written.back().empty());
    }
    int left = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        // Also catches a temporary file left behind by a write.
        EXPECT_EQ(e.path().extension(), ".replay") << e.path();
        ++left;
    }
    EXPECT_EQ(left, 20);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(std::filesystem::exists(written[i])) << i;
    std::string refused;
    auto newest = readReplayFile(written.back(), refused);
    ASSERT_TRUE(newest) << refused;
    EXPECT_EQ(newest->seed, 22u);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ts
