/*
 * Shares a picture of the current screen together with an invitation to the game. The button
 * starts a routine that captures the finished frame, writes it to the share file and only then
 * opens the share sheet, which reads from that path. An empty capture or a failed write ends it
 * without a sheet.
 */
#include "services/score_sharing.h"

#include "home/resource_manager.h"
#include "platform/log.h"
#include "platform/member_table.h"
#include "platform/share.h"
#include "services/share_file.h"

namespace ts {

std::string scoreSharing::matchText() {
    return "It's an amazing Game. \nLet's play Tumbleshot! \n\nDownload it now : " +
           ResourceManager::android_rate_URL();
}

void scoreSharing::OnShareButtonClick() {
    startRoutine(TakeSSAndShare(matchText()));
}

// The message is taken by value because the routine is suspended until the end of the frame, after
// the caller's temporary string is gone.
Routine scoreSharing::TakeSSAndShare(std::string message) {
    Log::info("take screenshot and send message");
    co_await WaitForEndOfFrame{};
    const Image shot = Screen::capture();
    if (shot.empty()) {
        Log::warning("share: no frame has been drawn yet, nothing to share");
        co_return;
    }
    if (!writeShareImage(shot)) co_return;
    ShareSheet::share({.file = shareFilePath(), .subject = "Tumbleshot", .text = message});
}

void scoreSharing::inspect(Inspector& in) {
    using M = MemberTable<scoreSharing>;
    static const M members{
        {"OnShareButtonClick", &scoreSharing::OnShareButtonClick},
        M::operation("TakeSSAndShare",
                     [](scoreSharing& s, const Arg& a) {
                         if (auto message = argumentAs<std::string>(a))
                             s.startRoutine(s.TakeSSAndShare(*message));
                     }),
    };
    members.list(*this, in);
}

}  // namespace ts
