#include "match/game_manager.h"

#include <string>

#include "home/coin_purse.h"
#include "home/home_script.h"
#include "home/match_assets.h"
#include "home/resource_manager.h"
#include "home/sound_manager.h"
#include "match/listed_members.h"
#include "match/match_ads.h"
#include "match/player.h"
#include "match/timer.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/physics.h"
#include "platform/rendering.h"
#include "platform/resources.h"
#include "platform/scene.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "platform/time.h"
#include "platform/ui.h"

namespace ts {
namespace {

constexpr float player1BaseY = -0.841f;
constexpr float player2BaseY = 0.841f;
constexpr float holderZ = -0.844f;

template <class T>
T* componentOf(GameObject* object) {
    return object ? object->getComponent<T>() : nullptr;
}

void setText(GameObject* object, const std::string& text) {
    if (auto* label = componentOf<Text>(object)) label->text = text;
}

void setPicture(GameObject* object, std::shared_ptr<Sprite> picture) {
    if (auto* image = componentOf<UiImage>(object)) image->sprite = std::move(picture);
}

GameObject* childOf(GameObject* object, int i) {
    return object ? object->child(i) : nullptr;
}

void setActive(GameObject* object, bool on) {
    if (object) object->setActive(on);
}

/// The only active striker body, whichever side it belongs to.
ts::player* activeStrikerBody() {
    return GameObject::findObjectOfType<ts::player>();
}

std::shared_ptr<Sprite> picture(const PictureList& list, std::string_view key,
                                std::string_view listName) {
    return MatchAssets::entry(list, Prefs::getInt(key), listName);
}

void playSound(const char* name) {
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound(name);
}

void addToStoredInt(std::string_view key, int amount) {
    Prefs::setInt(key, Prefs::getInt(key) + amount);
}

void loadHomeScene() {
    SceneManager::loadSceneAsync("HomeScene");
}

void showInterstitial(MatchInterstitial placement) {
    if (MatchAds* ads = MatchAds::live()) ads->showInterstitial(placement);
}

// The common tail of collect and continue: one second, then (online) the placement's ad and home.
void leaveWithInterstitial(gameManager& match, MatchInterstitial placement) {
    Timer::Schedule(match, 1.0f, [&match, placement] {
        if (!Device::networkReachable()) {
            loadHomeScene();
            return;
        }
        Timer::Schedule(match, 1.0f, [placement] {
            showInterstitial(placement);
            loadHomeScene();
        });
    });
}

constexpr int kTripleRewardButton = 3;
constexpr int kVictoryMessage = 6;
constexpr float kRefusalSeconds = 1.5f;

}  // namespace

Ref<gameManager> gameManager::instance;

// ---- Set-up and turn start --------------------------------------------------------------------

void gameManager::awake() {
    Screen::setKeepAwake(true);
    isGameStop = true;
    isVsComp = SceneManager::activeSceneName() == "VsComputer";
    // Sounds of the first second of a match stay silent.
    SoundManager* sound = SoundManager::instance ? SoundManager::instance.get()
                                                 : GameObject::findObjectOfType<SoundManager>();
    if (auto* source = sound ? sound->gameObject().getComponent<AudioSource>() : nullptr) {
        source->setEnabled(false);
        Ref<AudioSource> muted(source);
        Timer::Schedule(*this, 1.0f, [muted] {
            if (muted) muted->setEnabled(true);
        });
    }
}

void gameManager::start() {
    beginTurn();
}

void gameManager::beginTurn() {
    if (!instance) instance = this;
    if (MatchAds* ads = MatchAds::live()) ads->hideBanner();
    if (SoundManager* sound = SoundManager::instance.get(); sound && sound->audioSrc)
        sound->audioSrc->setVolume(1);
    isAllStop = false;
    showSidePictures();
    isPlayer = isType1 = isType2 = false;

    ts::player* active = activeStrikerBody();
    rb = active ? active->rb : Ref<Rigidbody>();
    isStop = false;
    tempVelocity = 0;
    timer1 = timer2 = timeAmnt;
    marblenew1 = Resources::loadTemplate("marblenew1");
    marblenew2 = Resources::loadTemplate("marblenew2");
    isSliderStart = true;
    isTimerStop = false;
    if (active) {
        active->isdrag = true;
        active->istouch = false;
    }

    if (!victoryShowing()) {
        if (Prefs::getString(ResourceManager::VIBRATE) == "ON") Device::vibrate();
        GameObject* banner = GameObject::findWithTag("PlayerTurn");
        Ref<gameManager> self(this);
        if (player) {
            if (auto* animator = componentOf<Animator>(banner)) animator->play("PlayerTurn");
            setText(childOf(banner, 1), "Your Turn");
            player1PositionandTimer();
            if (player1Slider) {
                player1Slider->setValue(-0.035f);
                player1Slider->onValueChanged.addListener([self](float v) {
                    if (self) self->onPlayer1SliderChanged(v);
                });
            }
            if (isVsComp) isRobot = false;
        } else if (isVsComp) {
            RobotPositionandTimer();
            if (player2Slider) player2Slider->setValue(0);
            isRobot = true;
            setListedBool(componentNamed(striker2.get(), "RobotPlayer"), "isstop", false);
        } else {
            if (auto* animator = componentOf<Animator>(banner)) animator->play("PlayerTurn");
            setText(childOf(banner, 1), Prefs::getString(ResourceManager::Player2Name) + "'s Turn");
            player2PositionandTimer();
            if (player2Slider) {
                player2Slider->setValue(0);
                player2Slider->onValueChanged.addListener([self](float v) {
                    if (self) self->onPlayer2SliderChanged(v);
                });
            }
        }
    }

    for (const Ref<GameObject>* holder : {&striker1, &striker2}) {
        if (auto* marker = componentOf<SpriteRenderer>(childOf(holder->get(), 0)))
            marker->setEnabled(true);
        GameObject* body = strikerBody(*holder);
        if (auto* collider = componentOf<Collider>(body)) collider->setIsTrigger(true);
        if (auto* bodyRb = componentOf<Rigidbody>(body))
            bodyRb->setConstraints(RigidbodyConstraints::FreezePositionZ);
    }
    Resources::releaseUnusedAssets();
}

void gameManager::showSidePictures() {
    const MatchAssets& home = MatchAssets::current();
    GameObject* picture1 = childOf(player1.get(), 0);
    setText(childOf(picture1, 0), Prefs::getString(ResourceManager::PlayerName));
    setPicture(picture1,
               picture(home.characters, ResourceManager::CurrentSelectedPlayer, "characters"));
    if (player1Slider)
        setPicture(childOf(childOf(&player1Slider->gameObject(), 1), 0),
                   picture(home.strikers, ResourceManager::SliderStrikerImg, "strikers"));
    if (!isVsComp) {
        GameObject* picture2 = childOf(player2.get(), 0);
        setText(childOf(picture2, 0), Prefs::getString(ResourceManager::Player2Name));
        setPicture(picture2, picture(home.characters2, ResourceManager::CurrentSelectedPlayer2,
                                     "characters2"));
    }
}

namespace {

/// What differs between the three position operations.
struct Side {
    Ref<GameObject>& holder;
    Ref<GameObject>& otherHolder;
    bool resetsAim;
    float baseY;
    bool firstTimer;
    Ref<Slider>& otherSlider;
    Ref<UiImage>& otherTimerImage;
    float& otherTimer;
};

}  // namespace

// The three position operations share one shape; `placeSide` is that shape.
static void placeSide(gameManager& m, const Side& side, Ref<Rigidbody>& capturedRb,
                      GameObject* body) {
    if (auto* collider = componentOf<Collider>(body)) collider->setIsTrigger(true);
    m.isSliderStart = true;
    setActive(side.holder.get(), true);
    setActive(side.otherHolder.get(), false);
    if (side.resetsAim)
        runListedOperation(componentNamed(side.holder.get(), "strikerArea"), "resetAim");
    Vec3 base{0, side.baseY, holderZ};
    if (side.holder) side.holder->transform().setPosition(base);
    if (capturedRb) capturedRb->setConstraints(RigidbodyConstraints::FreezePositionZ);
    if (body) {
        body->transform().setPosition(base);
        body->transform().setRotation(Quat::identity());
    }
    m.start1Timer = side.firstTimer;
    m.start2Timer = !side.firstTimer;
    if (side.otherSlider) {
        side.otherSlider->gameObject().setActive(false);
        side.otherSlider->setValue(0);
    }
    if (side.otherTimerImage) {
        side.otherTimerImage->fillAmount = 1;
        side.otherTimerImage->setEnabled(false);
    }
    side.otherTimer = m.timeAmnt;
    if (auto* mesh = componentOf<MeshRenderer>(body)) {
        mesh->material().setColor("_Color", Color::white());
        mesh->material().setFloat("_Metallic", 0.51f);
    }
}

void gameManager::player1PositionandTimer() {
    placeSide(
        *this,
        {striker1, striker2, true, player1BaseY, true, player2Slider, player2TimerImage, timer2},
        rb, strikerBody(striker1));
}

void gameManager::RobotPositionandTimer() {
    placeSide(
        *this,
        {striker2, striker1, false, player2BaseY, false, player1Slider, player1TimerImage, timer1},
        rb, strikerBody(striker2));
}

void gameManager::player2PositionandTimer() {
    placeSide(
        *this,
        {striker2, striker1, true, player2BaseY, false, player1Slider, player1TimerImage, timer1},
        rb, strikerBody(striker2));
}

void gameManager::stikerPosChange(float pos) {
    const Ref<GameObject>& holder = player ? striker1 : striker2;
    if (holder)
        holder->transform().setPosition({pos, player ? player1BaseY : player2BaseY, holderZ});
}

void gameManager::onPlayer1SliderChanged(float) {
    if (player1Slider) stikerPosChange(player1Slider->value());
}

void gameManager::onPlayer2SliderChanged(float) {
    if (player2Slider) stikerPosChange(player2Slider->value());
}

void gameManager::Player1Turn() {
    player = true;
    timer1 = timeAmnt;
    if (player1TimerImage) player1TimerImage->fillAmount = 1;
}

void gameManager::Player2Turn() {
    player = false;
    timer2 = timeAmnt;
    if (player2TimerImage) player2TimerImage->fillAmount = 1;
}

GameObject* gameManager::strikerBody(const Ref<GameObject>& holder) const {
    return childOf(holder.get(), 1);
}

bool gameManager::victoryShowing() const {
    return victoryPanel && victoryPanel->activeSelf();
}

// ---- Frame step -------------------------------------------------------------------------------

void gameManager::update() {
    if (isGameStop) {
        placementHold();
        if (isRelease) settleCheck();
        if (!isTimerStop) runTurnTimers();
    }
    refreshCountLabels();
    checkForWinner();
}

void gameManager::fixedUpdate() {
    // Brings the triple-reward button back whichever path disabled it; one task per step until
    // the first has run.
    if (!victoryShowing() || !isVsComp) return;
    Button* triple = componentOf<Button>(childOf(victoryPanel.get(), kTripleRewardButton));
    if (triple && !triple->interactable)
        Timer::Schedule(*this, kRefusalSeconds, [this] { restoreTripleRewardButton(); });
}

void gameManager::onDestroy() {
    Resources::releaseUnusedAssets();
}

void gameManager::placementHold() {
    if (isSliderStart) {
        for (const Ref<GameObject>* holder : {&striker1, &striker2})
            if (auto* body = componentOf<Rigidbody>(strikerBody(*holder))) body->setVelocity({});
        if (player && player1Slider) player1Slider->setEnabled(true);
        if (auto* collider = componentOf<Collider>(strikerBody(player ? striker1 : striker2)))
            collider->setIsTrigger(true);
    } else {
        if (player1Slider) player1Slider->setEnabled(false);
        if (player2Slider) player2Slider->setEnabled(false);
    }
}

void gameManager::settleCheck() {
    rb1.clear();
    for (Rigidbody* body : GameObject::findObjectsOfType<Rigidbody>()) rb1.emplace_back(body);
    // A missing striker body counts as still; the sum over every body still decides.
    float strikerSpeed = rb ? rb->velocity().length() : 0.0f;
    if (strikerSpeed <= rigidbodyMinimumVelocity) {
        for (const Ref<Rigidbody>& body : rb1)
            if (body) tempVelocity += body->velocity().length();
        if (tempVelocity <= 0 && !isAllStop) {
            isStop = true;
        } else {
            tempVelocity = 0;
        }
    }
    if (isStop) {
        for (const char* tag : {"Type2", "Type1"})
            for (GameObject* marble : GameObject::findGameObjectsWithTag(tag))
                if (auto* body = marble->getComponent<Rigidbody>())
                    body->setConstraints(RigidbodyConstraints::None);
        isStop = false;
        isAllStop = true;
        Timer::Schedule(*this, 1.5f, [this] { handover(); });
    }
}

void gameManager::runTurnTimers() {
    if (timer1 > 0 && player && start1Timer) {
        if (player1TimerImage) player1TimerImage->setEnabled(true);
        if (player1Slider) player1Slider->gameObject().setActive(true);
        timer1 -= Time::deltaTime();
        if (player1TimerImage) player1TimerImage->fillAmount = timer1 / timeAmnt;
        if (timer1 < 0) {
            player = false;
            beginTurn();
        }
    }
    if (timer2 > 0 && !player && start2Timer) {
        if (player2TimerImage) player2TimerImage->setEnabled(true);
        if (player2Slider) {
            player2Slider->gameObject().setActive(!isVsComp);
            if (!isVsComp) player2Slider->setEnabled(true);
        }
        timer2 -= Time::deltaTime();
        if (player2TimerImage) player2TimerImage->fillAmount = timer2 / timeAmnt;
        if (timer2 < 0) {
            player = true;
            beginTurn();
        }
    }
}

void gameManager::refreshCountLabels() {
    setText(childOf(childOf(player1.get(), 1), 0), std::to_string(marbleCount1.size()) + "/9");
    setText(childOf(childOf(player2.get(), 1), 0), std::to_string(marbleCount2.size()) + "/9");
}

void gameManager::checkForWinner() {
    if (victoryShowing() || !isAllStop) return;
    bool foulShowing = foul && foul->activeSelf();
    if (marbleCount1.size() == 9 && !foulShowing) {
        showVictory(true);
    } else if (marbleCount2.size() == 9) {
        showVictory(false);
    }
}

void gameManager::showVictory(bool player1Won) {
    if (player1Won)
        for (Rigidbody* body : GameObject::findObjectsOfType<Rigidbody>()) body->setVelocity({});
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlaySound("VictoryPanel");

    const MatchAssets& home = MatchAssets::current();
    GameObject* panel = victoryPanel.get();
    bool computerWon = !player1Won && isVsComp;
    GameObject* card = childOf(panel, computerWon ? 1 : 0);
    setActive(card, true);
    bool showsPlayer2 = !player1Won && !isVsComp;
    setPicture(
        childOf(childOf(card, 0), 1),
        showsPlayer2
            ? picture(home.characters2, ResourceManager::CurrentSelectedPlayer2, "characters2")
            : picture(home.characters, ResourceManager::CurrentSelectedPlayer, "characters"));
    setText(childOf(childOf(card, 1), 0),
            Prefs::getString(showsPlayer2 ? ResourceManager::Player2Name
                                          : ResourceManager::PlayerName));

    if (player1Won && isVsComp) {
        setActive(childOf(panel, 3), true);
        Timer::Schedule(*this, 3.0f, [this] { revealPrize(); });
    } else {
        Timer::Schedule(*this, 1.0f, [this] { revealEndControls(); });
    }
    setActive(panel, true);
    isGameStop = false;
}

void gameManager::revealPrize() {
    GameObject* panel = victoryPanel.get();
    setActive(childOf(panel, 5), true);
    setActive(childOf(panel, 2), true);
    setText(childOf(childOf(panel, 2), 0),
            " +" + HomeScript::FormatNumber(2 * MatchAssets::current().matchPrize));
}

void gameManager::revealEndControls() {
    setActive(childOf(victoryPanel.get(), 5), true);
    setActive(childOf(victoryPanel.get(), 4), true);
}

// ---- Handover ---------------------------------------------------------------------------------

void gameManager::handover() {
    bool player1Shot = player;
    bool counted = false;
    if (player1Shot) {
        if (isPlayer || !isType1) {
            Player2Turn();
            ++turnCount;
            counted = true;
        } else {
            Player1Turn();
        }
    } else if (isPlayer || !isType2) {
        Player1Turn();
    } else {
        Player2Turn();
    }

    if (player1Shot) {
        if (counted) Log::info("TurnCount - " + std::to_string(turnCount));
        if (turnCount == cloudTotTurnCount) {
            if (Device::networkReachable()) {
                setActive(adsLoadingPanel.get(), true);
                Timer::Schedule(*this, 0.2f, [this] { showBetweenTurnsInterstitial(); });
            }
            turnCount = 0;
        }
    }
    isRelease = false;
    isTimerStop = false;
    if (foul && foul->activeSelf()) foul->setActive(false);
    beginTurn();
}

void gameManager::showBetweenTurnsInterstitial() {
    setActive(adsLoadingPanel.get(), false);
    MatchAds* ads = MatchAds::live();
    if (!ads) return;  // nobody would unfreeze the match
    Time::setTimeScale(0);
    ads->showInterstitial(MatchInterstitial::BetweenTurns);
}

// ---- Match end --------------------------------------------------------------------------------

bool gameManager::alreadyLeaving() {
    if (leavingFinishedMatch) {
        Log::info("match end already chosen; press ignored");
        return true;
    }
    leavingFinishedMatch = true;
    return false;
}

void gameManager::WinCoin() {
    if (alreadyLeaving()) return;
    playSound("ButtonClick");
    CoinPurse::pay(MatchAssets::current().matchPrize, 2);
    addToStoredInt(ResourceManager::FirstRateUsShow, 1);
    leaveWithInterstitial(*this, MatchInterstitial::GameWon);
}

void gameManager::OnContinueBtnClicked() {
    if (alreadyLeaving()) return;
    playSound("ButtonClick");
    addToStoredInt(ResourceManager::FirstRateUsShow, 1);
    leaveWithInterstitial(*this, MatchInterstitial::GameLose);
}

void gameManager::onClickof3xRewardADButton() {
    if (leavingFinishedMatch) return;
    playSound("ButtonClick");
    if (Device::networkReachable()) {
        if (MatchAds* ads = MatchAds::live()) {
            ads->showTripleReward();
        } else {
            Log::warning("triple reward: no ad manager");
        }
        return;
    }
    if (auto* triple = componentOf<Button>(childOf(victoryPanel.get(), kTripleRewardButton)))
        triple->interactable = false;
    setText(childOf(victoryPanel.get(), kVictoryMessage), "NO INTERNET CONNECTION.");
    Timer::Schedule(*this, kRefusalSeconds, [this] { restoreTripleRewardButton(); });
}

void gameManager::restoreTripleRewardButton() {
    if (auto* triple = componentOf<Button>(childOf(victoryPanel.get(), kTripleRewardButton)))
        triple->interactable = true;
    setText(childOf(victoryPanel.get(), kVictoryMessage), "");
}

void gameManager::Win3xReward() {
    Log::info("Get Reward by watching Ad!");
    if (alreadyLeaving()) return;
    CoinPurse::pay(MatchAssets::current().matchPrize, 3);
    Timer::Schedule(*this, 0.75f, [] { loadHomeScene(); });
}

void gameManager::onBackButtonClicked() {
    playSound("ButtonClick");
    playSound("PanelSound");
    setActive(exitPanel.get(), true);
    Time::setTimeScale(0);
}

void gameManager::onYesButtonClickedOnExitPanel() {
    Time::setTimeScale(1);
    playSound("ButtonClick");
    if (!Device::networkReachable()) {
        loadHomeScene();
        return;
    }
    Timer::Schedule(*this, 1.0f, [this] {
        showInterstitial(MatchInterstitial::GameBack);
        Timer::Schedule(*this, 0.25f, [] { loadHomeScene(); });
    });
}

void gameManager::onNoButtonClickedOnExitPanel() {
    Time::setTimeScale(1);
    playSound("ButtonClick");
    setActive(exitPanel.get(), false);
}

// ---- Inspection -------------------------------------------------------------------------------

void gameManager::inspect(Inspector& in) {
    in.field("player1", player1);
    in.field("player2", player2);
    in.field("player1Slider", player1Slider);
    in.field("player2Slider", player2Slider);
    in.field("player1TimerImage", player1TimerImage);
    in.field("player2TimerImage", player2TimerImage);
    in.field("striker1", striker1);
    in.field("striker2", striker2);
    in.field("victoryPanel", victoryPanel);
    in.field("exitPanel", exitPanel);
    in.field("foul", foul);
    in.field("adsLoadingPanel", adsLoadingPanel);
    Ref<GameObject> fresh1(marblenew1.get()), fresh2(marblenew2.get());
    in.field("marblenew1", fresh1);
    in.field("marblenew2", fresh2);
    in.field("player", player);
    in.field("isVsComp", isVsComp);
    in.field("isGameStop", isGameStop);
    in.field("isSliderStart", isSliderStart);
    in.field("isTimerStop", isTimerStop);
    in.field("start1Timer", start1Timer);
    in.field("start2Timer", start2Timer);
    in.field("timeAmnt", timeAmnt);
    in.field("timer1", timer1);
    in.field("timer2", timer2);
    in.field("isRelease", isRelease);
    in.field("isStop", isStop);
    in.field("isAllStop", isAllStop);
    in.field("tempVelocity", tempVelocity);
    in.field("rigidbodyMinimumVelocity", rigidbodyMinimumVelocity);
    in.field("isType1", isType1);
    in.field("isType2", isType2);
    in.field("isPlayer", isPlayer);
    in.field("isRobot", isRobot);
    in.field("marbleCount1", marbleCount1);
    in.field("marbleCount2", marbleCount2);
    in.field("turnCount", turnCount);
    in.field("cloudTotTurnCount", cloudTotTurnCount);
    in.field("rb", rb);
    in.field("rb1", rb1);
    in.operation("beginTurn", [this] { beginTurn(); });
    in.operation("player1PositionandTimer", [this] { player1PositionandTimer(); });
    in.operation("RobotPositionandTimer", [this] { RobotPositionandTimer(); });
    in.operation("player2PositionandTimer", [this] { player2PositionandTimer(); });
    in.operation("stikerPosChange", [this](const Arg& a) {
        if (auto* v = std::get_if<double>(&a)) stikerPosChange(float(*v));
    });
    in.operation("Player1Turn", [this] { Player1Turn(); });
    in.operation("Player2Turn", [this] { Player2Turn(); });
    in.operation("WinCoin", [this] { WinCoin(); });
    in.operation("OnContinueBtnClicked", [this] { OnContinueBtnClicked(); });
    in.operation("onClickof3xRewardADButton", [this] { onClickof3xRewardADButton(); });
    in.operation("Win3xReward", [this] { Win3xReward(); });
    in.operation("onBackButtonClicked", [this] { onBackButtonClicked(); });
    in.operation("onYesButtonClickedOnExitPanel", [this] { onYesButtonClickedOnExitPanel(); });
    in.operation("onNoButtonClickedOnExitPanel", [this] { onNoButtonClickedOnExitPanel(); });
}

}  // namespace ts
