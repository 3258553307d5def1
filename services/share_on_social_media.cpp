/*
 * A press on the button builds the invitation text and starts a routine that turns the packaged
 * picture into the share file and opens the share sheet on it. A missing picture or a failed write
 * ends that routine before the sheet opens. Waking and destruction claim and give up the HomeShare
 * slot, which the inspector reads back.
 */
#include "services/share_on_social_media.h"

#include "home/resource_manager.h"
#include "platform/log.h"
#include "platform/member_table.h"
#include "platform/resources.h"
#include "platform/share.h"
#include "services/share_file.h"

namespace ts {

std::string ShareOnSocialMedia::homeText() {
    return "It's an amazing Game. \nLet's play and enjoy\nDownload it now\n\nAndroid :\n" +
           ResourceManager::android_rate_URL();
}

void ShareOnSocialMedia::awake() {
    if (!HomeShare::live()) LiveProvider<HomeShare>::provide(*this, *this);
}

void ShareOnSocialMedia::onDestroy() {
    LiveProvider<HomeShare>::withdraw(*this);
    Resources::releaseUnusedAssets();
}

void ShareOnSocialMedia::OnShareButtonClick() {
    startRoutine(LoadImageAndShare(homeText()));
}

// The text is taken by value because the routine outlives the call that starts it; a reference
// could dangle after the wait.
Routine ShareOnSocialMedia::LoadImageAndShare(std::string message) {
    const std::shared_ptr<Picture> banner = Resources::load<Picture>(kBannerPath);
    co_await WaitForFrame{};
    // Without the picture there is nothing to share: an old file from an earlier share must not
    // go out in its place.
    if (!banner || banner->image().empty()) {
        Log::warning(std::string("share: the packaged picture ") + kBannerPath + " is missing");
        co_return;
    }
    if (!writeShareImage(banner->image())) co_return;
    ShareSheet::share({.file = shareFilePath(), .subject = "", .text = message});
}

void ShareOnSocialMedia::inspect(Inspector& in) {
    using M = MemberTable<ShareOnSocialMedia>;
    // Built once and shared by every instance, so the entries receive the object instead of
    // capturing it.
    static const M members{
        M::derived("instance",
                   [](const ShareOnSocialMedia&) {
                       // Null when no share is live or the live one is another type.
                       return Ref<ShareOnSocialMedia>(
                           dynamic_cast<ShareOnSocialMedia*>(HomeShare::live()));
                   }),
        {"OnShareButtonClick", &ShareOnSocialMedia::OnShareButtonClick},
        M::operation("LoadImageAndShare",
                     [](ShareOnSocialMedia& s, const Arg& a) {
                         // An argument that is not text starts nothing.
                         if (auto message = argumentAs<std::string>(a))
                             s.startRoutine(s.LoadImageAndShare(*message));
                     }),
    };
    members.list(*this, in);
}

}  // namespace ts
