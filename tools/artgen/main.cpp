// artgen OUT_DIR: draws every default picture and synthesizes every default sound of the game.
// Output is deterministic: the same bytes on every run.

#include <cstdio>
#include <filesystem>
#include <string>

#include "audio_clips.h"
#include "avatars.h"
#include "banner.h"
#include "board.h"
#include "cards.h"
#include "games.h"
#include "home.h"
#include "icons.h"
#include "manifest.h"
#include "overlays.h"
#include "pieces.h"
#include "plates.h"
#include "png_writer.h"
#include "splash.h"
#include "strikers.h"
#include "tutorial.h"
#include "ui.h"
#include "wav_writer.h"

namespace fs = std::filesystem;
using namespace ts::artgen;

// Returns 0 when all files were written, 1 when some write failed and 2 for wrong arguments. A
// failed write is counted and the run goes on, so one bad file does not stop the others.
int main(int argc, char** argv) {
    const std::string first = argc > 1 ? argv[1] : "";
    // Checked before the argument count, so help wins even with further arguments.
    if (first == "--help" || first == "-h") {
        std::printf(
            "usage: artgen OUT_DIR\n  draws the game's default pictures and sounds into "
            "OUT_DIR\n");
        return 0;
    }
    if (argc != 2) {
        std::fprintf(stderr, "usage: artgen OUT_DIR\n");
        return 2;
    }
    const fs::path out = argv[1];
    // writePng and writeManifest open files but create no folders, so these must exist first.
    for (const char* sub : {"Pictures", "Audio", "CompanyAssest"})
        fs::create_directories(out / sub);

    PictureList pictures;
    // The order here is the order of entries in pictures.json. home.h asks for the board, piece,
    // striker, avatar and coin pictures, so addHomePictures must stay after the calls that add
    // them.
    addBoardPictures(pictures);
    addPiecePictures(pictures);
    addStrikerPictures(pictures);
    addOverlayPictures(pictures);
    addAvatarPictures(pictures);
    addUiPictures(pictures);
    addIconPictures(pictures);
    addBannerPictures(pictures);
    addTutorialPictures(pictures);
    addSplashPictures(pictures);
    addHomePictures(pictures);
    addPlatePictures(pictures);
    addCardPictures(pictures);
    addGamePictures(pictures);

    int failures = 0;
    // A picture's path already holds its folder and extension; a clip has a bare name and gets
    // both below.
    for (const Picture& p : pictures)
        if (!writePng(p.canvas, (out / p.path).string())) {
            std::fprintf(stderr, "artgen: cannot write %s\n", p.path.c_str());
            ++failures;
        }
    if (!writeManifest(pictures, (out / "pictures.json").string())) ++failures;

    const std::vector<Clip> clips = allClips();
    for (const Clip& clip : clips)
        if (!writeWav(clip.samples, (out / "Audio" / (clip.name + ".wav")).string())) {
            std::fprintf(stderr, "artgen: cannot write %s.wav\n", clip.name.c_str());
            ++failures;
        }
    // Counts what was generated, even if its write failed; the exit status tells of failures.
    std::printf("artgen: %zu pictures and %zu clips in %s\n", pictures.size(), clips.size(),
                out.string().c_str());
    return failures ? 1 : 0;
}
