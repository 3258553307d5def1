#pragma once
// Watching the last match again. Every match is recorded as it is played; the victory panel
// offers to watch it again at 1x, 2x or 4x, with a bar that shows how far it has played and
// that leaves it at any moment. The game runs what the application provides; with nothing
// provided, nothing can be watched and every call is harmless.

#include <string>

namespace ts {

class Replays {
  public:
    /// What the application provides.
    class Service {
      public:
        virtual ~Service() = default;
        virtual std::string lastMatchFile() const = 0;
        virtual bool watchLastMatch() = 0;
        virtual bool watching() const = 0;
        virtual int speed() const = 0;
        virtual void setSpeed(int speed) = 0;
        virtual float progress() const = 0;
        virtual bool goingToEnd() const = 0;
        virtual std::string viewerNote() const = 0;
        virtual void leave(bool home) = 0;
    };
    /// Makes `service` the one the game reaches (nullptr: none) until replaced.
    static void provide(Service* service);

    /// The replay file of the last match recorded ("" when there is none): it can be shared.
    static std::string lastMatchFile();
    /// Plays the last match again from its first frame; false when there is none to play.
    static bool watchLastMatch();
    /// A recorded match is being played on screen.
    static bool watching();
    /// Recorded frames played for each frame shown: 1, 2 or 4.
    static int speed();
    static void setSpeed(int speed);
    /// How much of the replay has played, 0 to 1.
    static float progress();
    /// The viewer asked for the end: the rest plays as fast as it can be shown.
    static bool goingToEnd();
    /// What the viewer is told about the replay on screen ("" mostly): that it stands still
    /// where it parted from the recorded match (it plays no match of its own past it), or that
    /// the match showed an ad where it waits now.
    static std::string viewerNote();
    /// Leaves the replay: to the home screen, or (home false) on to its end, the victory panel.
    static void leave(bool home);
};

}  // namespace ts
