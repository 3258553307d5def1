#pragma once
// The home screen's share: the banner packaged with the app and the home invitation text, handed
// to the share sheet. The first one created provides the home screen's share while it lives.

#include <string>

#include "home/home_share.h"
#include "platform/behaviour.h"

namespace ts {

class ShareOnSocialMedia : public Behaviour, public HomeShare {
  public:
    /// The packaged picture that is shared.
    static constexpr const char* kBannerPath = "CompanyAssest/Banner";
    /// The invitation text: ends with the store page, no line feed after it.
    static std::string homeText();

    void OnShareButtonClick() override;
    /// Loads the banner, writes it as the share file a frame later and shares it.
    Routine LoadImageAndShare(std::string message);

    void awake() override;
    void onDestroy() override;
    void inspect(Inspector& inspector) override;
};

}  // namespace ts
