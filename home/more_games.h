#pragma once
// The more-games panel's loader sits above the home screen, so the home screen declares here what
// it needs and the loader provides it while it lives.

namespace ts {

class Component;

class MoreGames {
  public:
    /// The live provider, or nullptr when no loader lives.
    static MoreGames* live();

    /// Starts filling the panel and binds its close button; run before the panel shows.
    virtual void ImageSetup() = 0;

  protected:
    MoreGames() = default;
    MoreGames(const MoreGames&) = default;
    ~MoreGames() = default;
    /// Makes this the live provider for as long as `host` lives.
    void provideMoreGamesWhileAlive(const Component& host);
    /// Stops providing, if this is the live provider.
    void stopProvidingMoreGames();
};

}  // namespace ts
