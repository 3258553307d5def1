/*
 * Registers a scene that exercises frame updates, deferred tasks, tags and canvas controls. Its
 * builder makes a Board with three orbiting pieces, then a canvas with a button and a slider. Each
 * Orbiter moves in update() and counts laps through a chain of tasks begun in start(); the two run
 * side by side, so laps follows elapsed time and not position. Clicks and slider values both end
 * up in one ClickCounter.
 */
#include "assets/scenes/engine_check_scene.h"

#include <string>

#include "base/scene_names.h"
#include "base/timer.h"
#include "platform/behaviour.h"
#include "platform/log.h"
#include "platform/member_table.h"
#include "platform/scene.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace ts {
namespace {

/// Moves its object round a circle and counts the laps with a deferred task.
struct Orbiter : Behaviour {
    float radius = 0.5f;
    float speed = 1.0f;
    int laps = 0;
    void start() override { scheduleLap(); }
    void update() override {
        // The angle is worked out from the whole clock, not added up frame by frame, so a change
        // of speed makes the piece jump to another angle.
        float a = float(Time::time()) * speed;
        transform().setLocalPosition({radius * std::cos(a), radius * std::sin(a), 0});
    }
    // Each task books the next one, reading speed afresh, so a new speed counts from the following
    // lap. Speed divides the period and must not be zero.
    void scheduleLap() {
        Timer::Schedule(*this, 2 * math::pi / speed, [this] {
            ++laps;
            Log::info("EngineCheck: lap " + std::to_string(laps));
            scheduleLap();
        });
    }
    // Leaves the pending task alone: the lap under way still ends on time and counts as 1.
    void resetLaps() { laps = 0; }
    void inspect(Inspector& in) override {
        static const MemberTable<Orbiter> members{
            {"radius", &Orbiter::radius},
            {"speed", &Orbiter::speed},
            {"laps", &Orbiter::laps},
            {"resetLaps", &Orbiter::resetLaps},
        };
        members.list(*this, in);
    }
};

/// Counts the clicks of a button and shows the count on its label.
struct ClickCounter : Behaviour {
    Ref<Text> label;
    int clicks = 0;
    float sliderValue = 0;
    void count() {
        ++clicks;
        if (label) label->text = "Clicked " + std::to_string(clicks);
    }
    void inspect(Inspector& in) override {
        static const MemberTable<ClickCounter> members{
            {"label", &ClickCounter::label},
            {"clicks", &ClickCounter::clicks},
            {"sliderValue", &ClickCounter::sliderValue},
        };
        members.list(*this, in);
    }
};

void buildControls() {
    GameObject& canvas = GameObject::create("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& button = GameObject::create("CountButton", &canvas);
    button.addComponent<RectTransform>().place({0.5f, 0.8f}, {500, 160});
    auto& face = button.addComponent<UiImage>();
    face.color = Color::rgb(64, 160, 90);
    face.cornerRadius = 30;
    auto& click = button.addComponent<Button>();
    GameObject& labelObject = GameObject::create("Label", &button);
    labelObject.addComponent<RectTransform>().stretch();
    auto& label = labelObject.addComponent<Text>();
    label.text = "Click me";
    label.bold = true;
    auto& counter = canvas.addComponent<ClickCounter>();
    counter.label = &label;
    // Both listeners hold a plain reference to counter, so it must live as long as the button and
    // the slider; it sits on their parent, the canvas.
    click.onClick.addListener([&counter] { counter.count(); });

    GameObject& sliderObject = GameObject::create("Slider", &canvas);
    sliderObject.addComponent<RectTransform>().place({0.5f, 0.9f}, {800, 60});
    sliderObject.addComponent<UiImage>().color = Color::rgb(200, 190, 170);
    auto& slider = sliderObject.addComponent<Slider>();
    slider.minValue = -1;
    slider.maxValue = 1;
    slider.onValueChanged.addListener([&counter](float v) { counter.sliderValue = v; });
}

}  // namespace

void registerEngineCheckScene(int buildIndex) {
    SceneManager::registerScene(std::string(scenes::engineCheck), buildIndex, [] {
        GameObject& board = GameObject::create("Board");
        board.setTag("Board");
        for (int i = 0; i < 3; ++i) {
            GameObject& piece = GameObject::create("Piece" + std::to_string(i), &board);
            piece.setTag("Piece");
            auto& o = piece.addComponent<Orbiter>();
            // Radii come to 0.3, 0.5 and 0.7 and speeds to 1, 2 and 3, giving lap periods of about
            // 6.28, 3.14 and 2.09.
            o.radius = 0.3f + 0.2f * float(i);
            o.speed = 1.0f + float(i);
        }
        buildControls();
    });
}

}  // namespace ts
