// The window's renderer: a GL that draws on the CPU counts as no GPU, the environment can force
// either way, and the probe process is read safely whatever it does.

#include "engine/render/renderer_choice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "engine/render/renderer_probe.h"

namespace ts {
namespace {

// Each row goes through the classifier and then through all three preferences. For the llvmpipe
// row Cheapest gives false, Accelerated true and Software false; for the NVIDIA row only Cheapest
// changes, to true.
TEST(RendererChoice, ASoftwareGlCountsAsNoGpuAndAGpuIsKept) {
    struct Case {
        const char* glRenderer;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 swrast", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"Google SwiftShader", true},
        {"GDI Generic", true},
        // A GPU driver may name LLVM too: only the CPU drivers' own names count.
        {"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"virgl (Intel(R) Iris(R) Xe Graphics)", false},
        {"", false},  // not a GL driver (direct3d, metal): SDL's accelerated flag decides
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.glRenderer);
        EXPECT_EQ(isSoftwareRasterizer(c.glRenderer), c.software);
        // The last field, hardware, is true in every row, so under Cheapest the outcome turns on
        // the renderer string alone.
        const AcceleratedRenderer found{"opengl", c.glRenderer, true};
        EXPECT_EQ(keepAccelerated(RendererPreference::Cheapest, found), !c.software);
        EXPECT_TRUE(keepAccelerated(RendererPreference::Accelerated, found));
        EXPECT_FALSE(keepAccelerated(RendererPreference::Software, found));
    }
}

// With the hardware flag false even the Accelerated preference keeps nothing: forcing overrides
// the check of the name, not the absence of a renderer.
TEST(RendererChoice, NothingAcceleratedIsKeptWhenSdlFoundNone) {
    const AcceleratedRenderer none{"", "", false};
    for (auto p : {RendererPreference::Cheapest, RendererPreference::Accelerated})
        EXPECT_FALSE(keepAccelerated(p, none));
}

TEST(RendererChoice, PreferencesAreNamedInAnyCaseAndAnythingElseIsRefused) {
    EXPECT_EQ(rendererPreferenceNamed("software"), RendererPreference::Software);
    EXPECT_EQ(rendererPreferenceNamed("Accelerated"), RendererPreference::Accelerated);
    EXPECT_EQ(rendererPreferenceNamed("CHEAPEST"), RendererPreference::Cheapest);
    // The match is on the whole word: "soft" fails as a mere prefix, and "software " fails because
    // trailing spaces are not trimmed.
    for (const char* bad : {"", "gl", "soft", "software "})
        EXPECT_FALSE(rendererPreferenceNamed(bad).has_value()) << bad;
}

// A stand-in for the game's binary answering (or failing to answer) the probe.
class RendererProbe : public ::testing::Test {
  protected:
    // The process id in the name keeps test processes running at the same time from deleting each
    // other's scripts in TearDown.
    std::filesystem::path folder =
        std::filesystem::path(::testing::TempDir()) / ("probe_" + std::to_string(::getpid()));

    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string program(const std::string& name, const std::string& body) {
        const auto path = folder / name;
        // The stream is a temporary, so the script is flushed and closed at the end of this
        // statement. Were it still open for writing, running it could fail as a busy file.
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        chmod(path.c_str(), 0755);
        return path.string();
    }
};

TEST_F(RendererProbe, AnAnswerIsReadAndTheProbesOwnNoiseStaysOffTheTerminal) {
    // The script checks its own environment before answering: exit 3 if the variable is not 1,
    // exit 4 if it was passed more than once. It counts in /proc because the shell's own variable
    // would show one value even when two entries were handed over.
    const std::string probe = program(
        "answers",
        "[ \"$TS_RENDERER_PROBE\" = 1 ] || exit 3\n"
        "[ \"$(tr '\\0' '\\n' < /proc/$$/environ | grep -c ^TS_RENDERER_PROBE=)\" = 1 ] || exit 4\n"
        "echo 'MESA: warning: no DRI device' >&2\n"
        "printf 'opengl\\nllvmpipe (LLVM 15.0.6, 256 bits)\\n1\\n'");
    setenv("TS_RENDERER_PROBE", "0", 1);  // left over from somewhere: the probe is still told 1
    ::testing::internal::CaptureStderr();
    const auto found = probeAcceleratedRenderer(probe);
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    unsetenv("TS_RENDERER_PROBE");
    // Must be an ASSERT, since the lines below dereference the optional.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->driver, "opengl");
    EXPECT_EQ(found->glRenderer, "llvmpipe (LLVM 15.0.6, 256 bits)");
    EXPECT_TRUE(found->hardware);
    EXPECT_EQ(terminal, "");
}

// "fails" and "hangs" both print a complete three-line answer first, so good output alone must not
// be accepted. In "hangs", exec turns the shell itself into sleep, leaving no second process
// behind it.
TEST_F(RendererProbe, AProbeThatFailsHangsOrTalksNonsenseGivesNoAnswer) {
    struct Case {
        const char* what;
        std::string program;
    } cases[] = {
        {"fails", program("fails", "printf 'opengl\\nx\\n1\\n'; exit 1")},
        {"nonsense", program("nonsense", "echo tumbleshot: ran 600 frames headless")},
        {"cut short", program("short", "printf 'opengl\\n'")},
        {"hangs", program("hangs", "printf 'opengl\\nx\\n1\\n'; exec sleep 30")},
        {"missing", (folder / "not-there").string()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(probeAcceleratedRenderer(c.program, 0.5).has_value());
        // Five seconds leaves room for a slow machine yet is far below the 30-second sleep, so
        // waiting for the hung program to end would fail here.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    }
}

}  // namespace
}  // namespace ts
