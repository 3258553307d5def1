/*
 * Builds the splash scene: a loading panel and a tutorial panel on one canvas, both tied to a
 * single SplashLoad component. That component receives the progress fill, both panels and the Skip
 * press, while a TutorialPager receives the pages, dots, arrow buttons and picture paths. The
 * builders only create and connect objects; paging and loading progress are left to those two
 * components. registerSplashScene hands the scene manager the builder, so registering creates no
 * objects.
 */
#include "assets/scenes/splash_scene.h"

#include <array>
#include <string>

#include "assets/scenes/ads_manager_builder.h"
#include "assets/scenes/sound_player_builder.h"
#include "assets/scenes/ui_kit.h"
#include "base/scene_names.h"
#include "home/sound_manager.h"
#include "home/splash_load.h"
#include "home/tutorial_pager.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sound.h"
#include "platform/ui.h"

namespace ts {
namespace {

namespace p = ui_kit::palette;
using namespace ui_kit;

constexpr Vec2 kCanvas{1080, 1920};
constexpr Vec2 kBarSize{800, 72};
/// The fill sits 12 units inside the frame.
constexpr float kBarInset = 12;

// The picture stays a path here, because buildStep passes it to the pager instead of loading it.
struct TutorialStep {
    const char* picture;
    const char* caption;
};

// The length of this table sets the number of pages and of dots. The dots' box has room for four,
// so a fifth step needs a wider one.
constexpr std::array<TutorialStep, 4> kSteps = {{
    {"Pictures/Tutorial1", "Slide the striker along your base line to place it."},
    {"Pictures/Tutorial2",
     "Drag back from the striker to aim. The farther you pull, the harder "
     "the shot."},
    {"Pictures/Tutorial3", "Let go to shoot: the striker flies the way the arrow points."},
    {"Pictures/Tutorial4", "Sink the marbles of your own set. Nine in the tray wins the match!"},
}};

// The same border is used on all four sides. Aspect is not preserved, so the picture stretches to
// exactly the given size.
UiImage& sliced(const std::string& name, GameObject& parent, Vec2 center, Vec2 size,
                const std::string& path, float border) {
    UiImage& image = picture(name, parent, center, size, path);
    image.preserveAspect = false;
    image.sliceLeft = image.sliceTop = image.sliceRight = image.sliceBottom = border;
    return image;
}

UiImage& fullScreen(const std::string& name, GameObject& parent, const std::string& path) {
    GameObject& o = fill(name, parent);
    UiImage& image = o.addComponent<UiImage>();
    image.sprite = Resources::load<Sprite>(path);
    return image;
}

/// A button that is its picture (the round icons carry their own face).
Button& pictureButton(const std::string& name, GameObject& parent, Vec2 center, float diameter,
                      const std::string& path) {
    UiImage& face = picture(name, parent, center, {diameter, diameter}, path);
    // Turned on so that the picture itself receives the presses for its button.
    face.raycastTarget = true;
    return face.gameObject().addComponent<Button>();
}

// Child 0 the picture, child 1 the bar (its child 1 the fill), child 2 the logo.
GameObject& buildSplashPanel(GameObject& canvas, SplashLoad& splash) {
    GameObject& panel = fill("SplashScreenPanel", canvas);
    fullScreen("Background", panel, "Pictures/SplashBackground");
    UiImage& frame =
        sliced("ProgressBar", panel, {kCanvas.x / 2, 1660}, kBarSize, "Pictures/ProgressFrame", 36);
    // Must be made before the fill: the label is the frame's child 0 and the fill its child 1. The
    // negative y places it above the frame.
    label("Loading", frame.gameObject(), {kBarSize.x / 2, -46}, {kBarSize.x, 60}, "LOADING...", 40,
          p::cream, true);
    // With the inset taken off both ends the fill is 776 x 48, centred in the 800 x 72 frame.
    UiImage& bar =
        picture("Fill", frame.gameObject(), kBarSize * 0.5f,
                {kBarSize.x - 2 * kBarInset, kBarSize.y - 2 * kBarInset}, "Pictures/ProgressFill");
    // The fill has to span its whole box for fillAmount to read as a share of the bar, so its
    // aspect is not preserved. It starts empty.
    bar.preserveAspect = false;
    bar.fillMethod = UiImage::FillMethod::Horizontal;
    bar.fillAmount = 0;
    splash.progressFill = &bar;
    picture("Logo", panel, {kCanvas.x / 2, 650}, {960, 320}, "Pictures/Logo");
    return panel;
}

constexpr Vec2 kStepsSize{1080, 1100};

GameObject& buildStep(GameObject& parent, int index, const TutorialStep& step,
                      TutorialPager& pager) {
    GameObject& o = fill("Step" + std::to_string(index + 1), parent);
    UiImage& art = box("Picture", o, {kStepsSize.x / 2, 420}, {900, 780}).addComponent<UiImage>();
    art.preserveAspect = true;
    art.raycastTarget = false;
    // lazyImages and lazyPictures are parallel lists: entry i of one belongs to entry i of the
    // other, so always push to both. The image has no sprite until its path is loaded.
    pager.lazyImages.push_back(&art);
    pager.lazyPictures.push_back(step.picture);
    UiImage& plate =
        shape("CaptionPlate", o, {kStepsSize.x / 2, 970}, {900, 200}, p::panel, 32, true);
    plate.raycastTarget = false;
    label("Caption", plate.gameObject(), {450, 100}, {840, 180}, step.caption, 46, p::ink, true);
    return o;
}

GameObject& buildTutorialPanel(GameObject& canvas, SplashLoad& splash) {
    GameObject& panel = fill("TutorialPanel", canvas);
    // Its own calm wood, opaque over the splash; it swallows presses meant for the splash too.
    UiImage& backdrop = panel.addComponent<UiImage>();
    backdrop.color = Color::rgb(210, 210, 210);
    auto& pager = panel.addComponent<TutorialPager>();
    // The backdrop is pushed before any step and takes entry 0 of both lists. The picture of step
    // k is therefore entry k + 1, not k.
    pager.lazyImages.push_back(&backdrop);
    pager.lazyPictures.push_back("Pictures/HomeBackground");

    UiImage& ribbon =
        sliced("Ribbon", panel, {kCanvas.x / 2, 250}, {780, 130}, "Pictures/Ribbon", 48);
    label("Title", ribbon.gameObject(), {390, 58}, {560, 100}, "HOW TO PLAY", 58, p::cream, true);

    GameObject& steps = box("Steps", panel, {kCanvas.x / 2, 880}, kStepsSize);
    // Pages are added in table order, and the dots below in the same order, so page k and dot k
    // share an index.
    for (int k = 0; k < int(kSteps.size()); ++k)
        pager.steps.push_back(&buildStep(steps, k, kSteps[k], pager));
    pager.swipeArea = steps.getComponent<RectTransform>();

    GameObject& dots = box("Dots", panel, {kCanvas.x / 2, 1510}, {240, 40});
    // Centres fall at 30, 90, 150 and 210, which is symmetric in the box of 240.
    for (int k = 0; k < int(kSteps.size()); ++k)
        pager.dots.push_back(&shape("Dot" + std::to_string(k + 1), dots, {30.f + 60 * k, 20},
                                    {28, 28}, p::cream, 14));

    GameObject& row = box("Buttons", panel, {kCanvas.x / 2, 1690}, {kCanvas.x, 180});
    Button& back = pictureButton("Back", row, {170, 90}, 150, "Pictures/IconBack");
    Button& next = pictureButton("Next", row, {kCanvas.x - 170, 90}, 150, "Pictures/IconPlay");
    Button& skip = button("Skip", row, {kCanvas.x / 2, 90}, {420, 140}, "SKIP", p::gold, 58);
    pager.backButton = &back;
    pager.nextButton = &next;
    // Relies on the kit's button having its caption as child 0. The pager gets the Text itself so
    // that it can change the wording.
    pager.skipCaption = skip.gameObject().child(0)->getComponent<Text>();

    // The listeners hold a Ref and test it before each call, so a press does nothing once the
    // pager is gone. The Skip listener treats SplashLoad the same way.
    Ref<TutorialPager> pages(pager);
    back.onClick.addListener([pages] {
        if (pages) pages->onBackButton();
    });
    next.onClick.addListener([pages] {
        if (pages) pages->onNextButton();
    });
    Ref<SplashLoad> target(splash);
    skip.onClick.addListener([target] {
        if (target) target->SkipBtnClk();
    });
    // Hidden only after everything is built and connected; the splash panel is the one left
    // showing at the start.
    panel.setActive(false);
    return panel;
}

}  // namespace

void buildSplashScene() {
    // As the first scene of a run it brings the ad manager; later loads destroy their copy.
    buildAdsManagerObject();
    buildSoundPlayer();
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<Canvas>();
    // Added before the panels because both builders need it: one stores the progress fill in it,
    // the other binds Skip to it. The panels themselves are assigned as each builder returns.
    auto& splash = canvas.addComponent<SplashLoad>();
    splash.SplashScreenPanel = &buildSplashPanel(canvas, splash);
    splash.tutorialPanel = &buildTutorialPanel(canvas, splash);
}

void registerSplashScene(int buildIndex) {
    SceneManager::registerScene(std::string(scenes::splash), buildIndex, buildSplashScene);
}

}  // namespace ts
